// The ad manager on the desktop simulators (--ads=sim): loads complete on the
// simulators' thread, a rewarded video is a sample ad on screen whose
// countdown runs while the game is paused, and closing it after the
// countdown rewards once and resumes the game.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ads/AdServices.h"
#include "engine/ads/SampleAdOverlay.h"
#include "tests/game/ads/AdTestFixture.h"

namespace adstest {
namespace {

class SimulatedAdsTest : public AdManagerTest {
 protected:
  void SetUp() override {
    AdManagerTest::SetUp();
    WriteBytes("AdSimulator.json", R"({"loadDelaySeconds": 0.01, "rewardedSeconds": 1})");
    Start("en", true);
  }
  // Frames until pred holds, giving the simulators' thread real time.
  bool FramesUntil(const std::function<bool()>& pred) {
    for (int i = 0; i < 5000 && !pred(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }
};

TEST_F(SimulatedAdsTest, RewardedSampleVideoRewardsOnceAfterItsCountdownAndLeavesThePauseWindowToThePlayer) {
  ASSERT_TRUE(FramesUntil([&] { return ads->m_LoadedMed && engine::AdServices::Mobile().RewardedVideo().IsLoaded(); }));
  RunUntil(5.1);
  int rewards = 0;
  ads->ShowRewardAd([&] { ++rewards; });
  engine::SampleAdLayer* layer = engine::SampleAdOverlay::Find();
  ASSERT_TRUE(layer && layer->IsShowingFullScreen());
  EXPECT_EQ(TimeScale(), 0);
  Frames(70);  // more than the 1 s countdown, in real time
  EXPECT_LE(layer->CountdownLeft(), 0);
  EXPECT_EQ(TimeScale(), 0);
  // Closing the ad rewards once; its events come from the simulator's thread
  // after its start, so once the reward is in, the start has been handled too.
  layer->CloseFullScreen();
  ASSERT_TRUE(FramesUntil([&] { return rewards > 0 && !Muted(); }));
  EXPECT_EQ(rewards, 1);
  // The start paused the game with the pause window under the ad: sound is
  // back, but game time waits for the player to leave that window.
  EXPECT_TRUE(IsOpen(game::WindowName::Window_Pause));
  EXPECT_EQ(TimeScale(), 0);
  // The next video is loading again behind the closed one.
  EXPECT_TRUE(FramesUntil([&] { return engine::AdServices::Mobile().RewardedVideo().IsLoaded(); }));
}

}  // namespace
}  // namespace adstest
