// Rewarded videos: the services in their order of preference, the pause
// around a show, and the reward callback only on the reward event.
#include <gtest/gtest.h>

#include "engine/platform/NativeBridge.h"
#include "game/core/BootNode.h"
#include "game/services/SoundManager.h"
#include "tests/game/ads/AdTestFixture.h"

namespace adstest {
namespace {

using game::WindowName;

// The order is native bridge, mobile ads, video ads. A service without a video passes the request
// on, and only when all three have none does the player get the notice.
TEST_F(AdManagerTest, RewardedVideoComesFromTheFirstServiceThatHasOne) {
  struct Case {
    const char* name;
    bool chinese, nativeHasOne, mobileHasOne, videoHasOne;
    const char* shownBy;  // "native", "mobile", "video" or "none"
  };
  const Case cases[] = {
      {"native first", true, true, true, true, "native"},
      {"native has none", true, false, true, true, "mobile"},
      {"native inactive outside Chinese (Simplified)", false, true, true, true, "mobile"},
      {"then the video-ad service", false, false, false, true, "video"},
      {"none anywhere", false, false, false, false, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.chinese ? "zh-Hans" : "en");
    // Goes past the first 5 s, during which m_ShowPause is still false.
    RunUntil(5.1);
    bridge->SetResult("ShowRewardVideo", c.nativeHasOne);
    mobile->rewardLoaded = c.mobileHasOne;
    video->ready = c.videoHasOne;
    ads->ShowRewardAd([] {});
    // The bridge records a call even when it answers false, so being asked is not the same as
    // showing. In "native has none" the bridge is asked, this stays false, and the sum below is 0
    // + 1 + 0.
    const bool nativeShown = bridge->CountOf("ShowRewardVideo") > 0 && c.nativeHasOne;
    const size_t shows = nativeShown + adLog.rewardShows + adLog.videoShows.size();
    EXPECT_LE(shows, 1u) << "one service shows it";
    const std::string shownBy = nativeShown                 ? "native"
                                : adLog.rewardShows         ? "mobile"
                                : !adLog.videoShows.empty() ? "video"
                                                            : "none";
    EXPECT_EQ(shownBy, c.shownBy);
    const bool shown = shows == 1;
    // The notice and the pause window exclude each other: a show pauses without a notice, a failed
    // request gives the notice and leaves the game running.
    EXPECT_EQ(Notices(), shown ? std::vector<std::string>{} : std::vector<std::string>{"ShowLackAD"});
    EXPECT_EQ(IsOpen(WindowName::Window_Pause), shown) << "a show pauses the game";
  }
}

// Each case starts a show, plays the service's report and runs one frame. The reward count depends
// on the report, but the game must resume after every one of them, errors and skips included.
TEST_F(AdManagerTest, RewardCallbackRunsOnlyOnTheRewardEvent) {
  struct Case {
    const char* name;
    std::function<void(FakeMobileAds&, FakeVideoAds&)> play;  // what the service reports after the show
    int rewards;
  };
  const Case cases[] = {
      {"mobile: rewarded then closed",
       [](FakeMobileAds& m, FakeVideoAds&) {
         m.Rewarded().rewarded();
         m.Rewarded().closed();
       },
       1},
      {"mobile: closed early", [](FakeMobileAds& m, FakeVideoAds&) { m.Rewarded().closed(); }, 0},
      {"video: watched",
       [](FakeMobileAds&, FakeVideoAds& v) {
         // Finished on the placement "rewardedVideo" is the one combination that pays; the cases
         // below change the result or the placement.
         v.listener->OnVideoAdsDidFinish("rewardedVideo", engine::ShowResult::Finished);
       },
       1},
      {"video: skipped",
       [](FakeMobileAds&, FakeVideoAds& v) {
         v.listener->OnVideoAdsDidFinish("rewardedVideo", engine::ShowResult::Skipped);
       },
       0},
      {"video: other placement",
       [](FakeMobileAds&, FakeVideoAds& v) { v.listener->OnVideoAdsDidFinish("video", engine::ShowResult::Finished); },
       0},
      {"video: error", [](FakeMobileAds&, FakeVideoAds& v) { v.listener->OnVideoAdsDidError("broken"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    RunUntil(5.1);
    // The case name selects the service, so a new case for the mobile ads must have a name
    // beginning with "mobile".
    const bool viaMobile = std::string(c.name).starts_with("mobile");
    mobile->rewardLoaded = viaMobile;
    video->ready = !viaMobile;
    int rewards = 0;
    ads->ShowRewardAd([&] { ++rewards; });
    // Without this check, finding the sound on at the end would not prove that anything resumed.
    ASSERT_TRUE(Muted());
    // An open pause window would hold the time scale at 0, and the last check would fail for a
    // reason unrelated to the video.
    Close(WindowName::Window_Pause);  // the player sees only the video
    c.play(*mobile, *video);
    Frames(1);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_FALSE(Muted()) << "the game resumes";
    EXPECT_EQ(TimeScale(), 1);
  }
}

// A close loads again in the next frame, unlike a failed load, which waits 3 s first. The one load
// counted before it is the load made at start.
TEST_F(AdManagerTest, ClosedMobileVideoLoadsTheNextAtOnce) {
  RunUntil(5.1);
  mobile->rewardLoaded = true;
  ads->ShowRewardAd([] {});
  ASSERT_EQ(adLog.rewardLoads.size(), 1u);
  mobile->Rewarded().closed();
  Frames(1);
  EXPECT_EQ(adLog.rewardLoads.size(), 2u);
}

// Follows the native network's order of messages: start pauses, reward pays, close resumes. The
// second mute check is meaningful only because the sound was switched back on after the show.
TEST_F(AdManagerTest, NativeNetworkMessagesPauseResumeAndRewardThroughTheBridge) {
  Start("zh-Hans");
  RunUntil(5.1);
  bridge->SetResult("ShowRewardVideo", true);
  int rewards = 0;
  ads->ShowRewardAd([&] { ++rewards; });
  Close(WindowName::Window_Pause);
  game::SoundManager::Instance()->Mute(false);  // the show's own pause, undone to see the message's
  EXPECT_FALSE(Muted());
  // Messages are addressed by node name, and the boot node is the one that receives them here.
  const std::string receiver = game::BootNode()->Name();
  // The frame's message phase (which the full app installs) delivers them.
  engine::NativeBridge::SendMessage(receiver, "OnByteDanceVideoStart", "7");
  engine::NativeBridge::DeliverMessages();
  EXPECT_TRUE(Muted());
  engine::NativeBridge::SendMessage(receiver, "OnByteDanceReward", "7");
  // Sent after the reward and delivered in the same batch, so the close must not drop a reward
  // that came just before it.
  engine::NativeBridge::SendMessage(receiver, "OnByteDanceVideoClose", "7");
  Close(WindowName::Window_Pause);
  engine::NativeBridge::DeliverMessages();
  // No frame runs between delivery and this check, so the callback has already run inside
  // DeliverMessages.
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(Muted());
}

}  // namespace
}  // namespace adstest
