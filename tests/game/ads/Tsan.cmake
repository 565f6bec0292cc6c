# The ad event queues and the ad simulators' threads under ThreadSanitizer: one
# small executable built from its own sources (no other library is
# instrumented). scripts/tsan-ads configures the tsan preset, builds it and runs it.
add_executable(tests_ads_tsan
  ${PROJECT_SOURCE_DIR}/tests/game/ads/AdEventQueueTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/ads/AdWorkerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/ads/SimulatedMobileAdsTest.cpp
  ${PROJECT_SOURCE_DIR}/engine/ads/AdWorker.cpp
  ${PROJECT_SOURCE_DIR}/engine/ads/AdSimulator.cpp
  ${PROJECT_SOURCE_DIR}/engine/ads/SimulatedMobileAds.cpp
  ${PROJECT_SOURCE_DIR}/engine/core/Log.cpp)
target_include_directories(tests_ads_tsan PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(tests_ads_tsan PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
target_link_options(tests_ads_tsan PRIVATE -fsanitize=thread)
target_link_libraries(tests_ads_tsan PRIVATE GTest::gtest GTest::gtest_main Threads::Threads closecall_warnings)
add_test(NAME tests_ads_tsan COMMAND tests_ads_tsan)
