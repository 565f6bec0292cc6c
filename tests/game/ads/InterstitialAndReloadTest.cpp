// Interstitial pacing in game time and the doubling reload delays in real time.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/services/ScheduleManager.h"
#include "tests/game/ads/AdTestFixture.h"

namespace adstest {
namespace {

using game::WindowName;
// The margin is two frames at 60 per second, so the frame that makes the retry has surely run.
constexpr double kFirstReloadDelayPlusAFrame = game::AdManager::kFirstReloadDelay + 2.0 / 60;

// The cases sit on both sides of the limit: 299 s is too early, and 300.02 s is just over one
// frame past it, so frame rounding cannot decide the result. Start runs per case because both the
// pacing and the show count must begin anew.
TEST_F(AdManagerTest, InterstitialShowsOnlyFromThreeHundredSecondsOfGameTimeWhenLoaded) {
  struct Case {
    const char* name;
    double openAt;  // game seconds since the start
    bool loaded;
    bool shows;
  };
  const Case cases[] = {
      {"at 299 s", 299, true, false},
      {"at 300 s", 300.02, true, true},
      {"at 300 s, nothing loaded", 300.02, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    mobile->interLoaded = c.loaded;
    RunUntil(c.openAt);
    ads->ShowInter();
    EXPECT_EQ(adLog.interShows, c.shows ? 1 : 0);
    EXPECT_EQ(IsOpen(WindowName::Window_Pause), c.shows);
    EXPECT_EQ(TimeScale(), c.shows ? 0 : 1);
  }
}

// The first show is at 300.02 s. Real time then runs to 700 s with the game clock stopped, so the
// second call sees almost no game time since that show and is refused.
TEST_F(AdManagerTest, PacingCountsOnlyGameTimeSinceTheLastInterstitial) {
  mobile->interLoaded = true;
  RunUntil(300.02);
  ads->ShowInter();
  ASSERT_EQ(adLog.interShows, 1);
  Close(WindowName::Window_Pause);
  engine::Clock::Instance().SetTimeScale(0);
  RunUntil(700);  // real time runs, game time stands still
  engine::Clock::Instance().SetTimeScale(1);
  ads->ShowInter();
  EXPECT_EQ(adLog.interShows, 1);
  // From 700 to 1000.1 s the game clock gains about 300.1 s, which is just enough for the second
  // show.
  RunUntil(1000.1);
  ads->ShowInter();
  EXPECT_EQ(adLog.interShows, 2);
}

TEST_F(AdManagerTest, LoadFailuresRetryAfterDoublingDelaysAndASuccessResetsThem) {
  struct Ad {
    const char* name;
    std::function<void(FakeMobileAds&)> fail, succeed;
    // A pointer to member picks the ad's own list in the log, so one loop body serves all three
    // kinds.
    std::vector<double> FakeAdLog::*loads;
  };
  const Ad adsUnderTest[] = {
      {"interstitial", [](FakeMobileAds& m) { m.inter.failedToLoad("no fill"); },
       [](FakeMobileAds& m) { m.inter.loaded(); }, &FakeAdLog::interLoads},
      {"rewarded", [](FakeMobileAds& m) { m.Rewarded().failedToLoad("no fill"); },
       [](FakeMobileAds& m) { m.Rewarded().loaded(); }, &FakeAdLog::rewardLoads},
      {"banner", [](FakeMobileAds& m) { m.banner.failedToLoad("no fill"); },
       [](FakeMobileAds& m) { m.banner.loaded(); }, &FakeAdLog::bannerLoads},
  };
  for (const Ad& ad : adsUnderTest) {
    SCOPED_TRACE(ad.name);
    Start();
    const std::vector<double>& loads = adLog.*ad.loads;
    ASSERT_EQ(loads.size(), 1u) << "loaded once at start";
    // Each failure is handled in the next frame and retried after the delay.
    std::vector<double> delays;
    // Raises one failure, lets a frame handle it and measures the real time until the next load.
    // The 60 s bound ends the wait if no retry comes; loads.back() is then the old load, the delay
    // comes out at zero or less, and the comparison below fails.
    auto failAndWait = [&] {
      const size_t before = loads.size();
      ad.fail(*mobile);
      Frames(1);
      const double handled = RealNow();
      while (loads.size() == before && RealNow() < handled + 60) Frames(1);
      delays.push_back(loads.back() - handled);
    };
    failAndWait();
    failAndWait();
    failAndWait();
    ad.succeed(*mobile);
    Frames(1);
    failAndWait();
    ASSERT_EQ(delays.size(), 4u);
    // Three failures in a row wait 3, 6 and 12 s; the success before the fourth brings it back to
    // 3 s. Loads happen on frame boundaries, hence the tolerance of one and a half frames.
    const double expected[] = {3, 6, 12, 3};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(delays[i], expected[i], 1.5 / 60) << "reload " << i;
  }
}

// The frame after the failure matters: the retry must already be waiting when the schedules are
// removed, or the test would prove nothing.
TEST_F(AdManagerTest, ARetryAndThePauseDelaySurviveALevelClosingMeanwhile) {
  Frames(1);
  mobile->banner.failedToLoad("no fill");
  Frames(1);
  ASSERT_EQ(adLog.bannerLoads.size(), 1u);
  ASSERT_FALSE(ads->m_ShowPause);
  game::ScheduleManager::Instance()->RemoveAll();  // what closing a level does
  RealSeconds(kFirstReloadDelayPlusAFrame);
  EXPECT_EQ(adLog.bannerLoads.size(), 2u) << "the banner is tried again";
  RunUntil(5.1);
  EXPECT_TRUE(ads->m_ShowPause) << "pausing on backgrounding is armed after 5 s";
}

TEST_F(AdManagerTest, BannerShowsOnlyOnceLoadedAndHidingHidesIt) {
  EXPECT_FALSE(ads->ShowBannerMed());
  mobile->banner.loaded();
  // The loaded event takes effect in the frame loop, not inside the handler, so a frame must pass
  // before the banner can be shown.
  Frames(1);
  EXPECT_TRUE(ads->m_LoadedMed);
  // Compared as a difference, so that hides made before this point do not count.
  const int hidesBefore = adLog.bannerHides;
  EXPECT_TRUE(ads->ShowBannerMed());
  EXPECT_EQ(adLog.bannerShows, 1);
  ads->HideBannerMed();
  EXPECT_EQ(adLog.bannerHides, hidesBefore + 1);
}

}  // namespace
}  // namespace adstest
