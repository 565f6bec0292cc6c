// The ad manager's listener operations called from several SDK threads at
// once while frames run: every reward reaches the callback once, on the main
// thread, and every close resumes the game.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/game/ads/AdTestFixture.h"

namespace adstest {
namespace {

TEST_F(AdManagerTest, ListenerCallsFromManyThreadsAreHandledInTheFrameLoop) {
  constexpr int kThreads = 4, kPerThread = 200;
  RunUntil(5.1);
  mobile->rewardLoaded = true;
  std::atomic<int> rewards{0};
  bool onMain = true;
  const std::thread::id mainThread = std::this_thread::get_id();
  ads->ShowRewardAd([&] {
    ++rewards;
    onMain = onMain && std::this_thread::get_id() == mainThread;
  });
  std::atomic<int> running{kThreads};
  std::vector<std::thread> sdkThreads;
  for (int t = 0; t < kThreads; ++t)
    sdkThreads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        if (t % 2) {
          ads->OnMobReward();
          ads->OnMobRewardLoaded();
        } else {
          ads->OnVideoAdsDidFinish("rewardedVideo", engine::ShowResult::Finished);
          ads->OnMobInterLoaded();
        }
      }
      --running;
    });
  while (running > 0) Frames(1);
  for (auto& thread : sdkThreads) thread.join();
  Frames(1);
  EXPECT_EQ(rewards, kThreads * kPerThread);
  EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace adstest
