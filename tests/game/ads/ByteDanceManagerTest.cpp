// The native ad bridge is active only on a device set to Chinese
// (Simplified); then every operation calls its activity method with its
// arguments in order, and the shows answer what the activity answers.
#include <gtest/gtest.h>

#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBridge.h"
#include "game/ads/ByteDanceManager.h"

namespace game {
namespace {

// Each locale gets a recording bridge of its own, so calls made under an earlier one cannot leak
// into the count. The bridge is told to answer true to all three shows in every case. A false from
// the manager therefore means it never asked, which the empty call list confirms.
TEST(ByteDanceManagerTest, InertUnlessTheSystemLanguageIsChineseSimplified) {
  struct Case {
    const char* locale;
    bool active;
  };
  // A bare "zh" stays inactive, as do both spellings of Traditional. An encoding suffix or a
  // region after the script does not get in the way.
  const Case cases[] = {{"en_US", false}, {"zh_TW", false},      {"zh-Hant", false},
                        {"zh", false},    {"zh_CN.UTF-8", true}, {"zh-Hans-CN", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    auto owned = std::make_unique<engine::RecordingBridge>();
    // Taken before the move hands ownership to NativeBridge. The object itself stays where it is,
    // so the reference remains good until the next SetCurrent.
    engine::RecordingBridge& bridge = *owned;
    engine::NativeBridge::SetCurrent(std::move(owned));
    bridge.SetResult("ShowBanner", true);
    bridge.SetResult("ShowRewardVideo", true);
    bridge.SetResult("ShowInterVideo", true);
    engine::Platform::Instance().SetSystemLanguage(c.locale);

    ByteDanceManager::Init("5001", "Game_android", false);
    ByteDanceManager::LoadBanner("61", 400, 333, 0, 0);
    ByteDanceManager::LoadRewardVideo("62", 1);
    ByteDanceManager::LoadInterVideo("63", 1);
    EXPECT_EQ(ByteDanceManager::ShowBanner("61"), c.active);
    ByteDanceManager::HideBanner("61");
    EXPECT_EQ(ByteDanceManager::ShowReward("62"), c.active);
    EXPECT_EQ(ByteDanceManager::ShowInter("63"), c.active);
    EXPECT_EQ(ByteDanceManager::IsActive(), c.active);

    if (!c.active) {
      EXPECT_TRUE(bridge.Calls().empty());
    } else {
      using engine::BridgeArgs;
      // Some names change on the way: LoadInterVideo arrives as "LoadInteractionAd" and ShowInter
      // as "ShowInterVideo".
      const std::vector<std::pair<std::string, BridgeArgs>> expected = {
          {"Init", {std::string("5001"), std::string("Game_android"), false}},
          {"LoadBanner", {std::string("61"), 400, 333, 0, 0}},
          {"LoadRewardVideoAd", {std::string("62"), 1}},
          {"LoadInteractionAd", {std::string("63"), 1}},
          {"ShowBanner", {std::string("61")}},
          {"HideBanner", {std::string("61")}},
          {"ShowRewardVideo", {std::string("62")}},
          {"ShowInterVideo", {std::string("63")}},
      };
      // Must be fatal, because the loop indexes both lists by the expected size.
      ASSERT_EQ(bridge.Calls().size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FALSE(bridge.Calls()[i].isStatic);
        EXPECT_EQ(bridge.Calls()[i].method, expected[i].first);
        EXPECT_EQ(bridge.Calls()[i].args, expected[i].second) << expected[i].first;
      }
    }
  }
  // The bridge and the language are process-wide, so both are put back for the tests that run
  // after this one.
  engine::NativeBridge::SetCurrent(nullptr);
  engine::Platform::Instance().SetSystemLanguage("en");
}

}  // namespace
}  // namespace game
