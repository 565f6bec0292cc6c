// The simulated mobile-ads SDK: loads report from the worker thread after the
// delay (filled, unfilled or failing by the settings), shows raise their
// events around the sample ad, and a rewarded video closed early gives no reward.
#include <gtest/gtest.h>

#include "engine/ads/SimulatedMobileAds.h"
#include "tests/engine/ads/AdTestSupport.h"

namespace engine::test {
namespace {

// The events are filled by position: opening, closed, loaded, failed. They keep a reference to the
// log and run on the worker thread, so the log must outlive any event still to come.
InterstitialEvents Logged(EventLog& log) {
  return {log.Note("opening"), log.Note("closed"), log.Note("loaded"),
          [&log](const std::string& error) { log.Add("failed: " + error); }};
}

// The order differs from the interstitial's: started, closed, rewarded, loaded, failed.
RewardedVideoEvents LoggedRewarded(EventLog& log) {
  return {log.Note("started"), log.Note("closed"), log.Note("rewarded"), log.Note("loaded"),
          [&log](const std::string& error) { log.Add("failed: " + error); }};
}

TEST(SimulatedMobileAdsTest, LoadOutcomeFollowsTheSettingsAndArrivesOffTheMainThread) {
  struct Case {
    const char* name;
    AdMode mode;
    double fillRate;
    const char* outcome;
  };
  // A fill rate of 1 fills each request and 0 fills none. The failing mode reports its own error
  // even at a rate of 1.
  const Case cases[] = {
      {"filled", AdMode::Simulated, 1, "loaded"},
      {"no fill", AdMode::Simulated, 0, "failed: No fill"},
      {"failing mode", AdMode::Failing, 1, "failed: Simulated failure (--ads=fail)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatorFixture f(c.mode, c.fillRate);
    SimulatedMobileAds ads(f.simulator);
    EventLog log;
    auto inter = ads.CreateInterstitial("unit-1", Logged(log));
    inter->LoadAd({});
    EXPECT_FALSE(inter->IsLoaded()) << "reported inside the call";
    ASSERT_TRUE(log.WaitForCount(1));
    EXPECT_EQ(log.Events(), std::vector<std::string>{c.outcome});
    EXPECT_TRUE(log.AllOffThread(f.mainThread));
    EXPECT_EQ(inter->IsLoaded(), std::string(c.outcome) == "loaded");
  }
}

TEST(SimulatedMobileAdsTest, InterstitialShowTakesTheAdAndRaisesOpeningThenClosed) {
  SimulatorFixture f;
  SimulatedMobileAds ads(f.simulator);
  EventLog log;
  auto inter = ads.CreateInterstitial("unit-1", Logged(log));
  // Raises no event either, as the list at the end of the test begins with "loaded".
  inter->Show();  // nothing loaded yet: nothing shows
  EXPECT_FALSE(f.presenter->fullScreen);
  inter->LoadAd({});
  ASSERT_TRUE(log.WaitForCount(1));
  inter->Show();
  ASSERT_TRUE(f.presenter->fullScreen);
  EXPECT_EQ(f.presenter->fullScreen->ad.format, "Interstitial");
  EXPECT_EQ(f.presenter->fullScreen->countdownSeconds, 0);
  EXPECT_FALSE(inter->IsLoaded()) << "a shown ad is used up";
  f.presenter->Close();
  // The opening and closed events also come from the worker, so the list is read once all three
  // are in.
  ASSERT_TRUE(log.WaitForCount(3));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
  EXPECT_TRUE(log.AllOffThread(f.mainThread));
}

TEST(SimulatedMobileAdsTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool watch;
    std::vector<std::string> events;
  };
  // The reward comes before the close in the watched case. As "closed" ends both lists, a wrong
  // reward after an early close would push in ahead of it and break the comparison.
  const Case cases[] = {
      {"watched", true, {"loaded", "started", "rewarded", "closed"}},
      {"closed early", false, {"loaded", "started", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatorFixture f;
    SimulatedMobileAds ads(f.simulator);
    EventLog log;
    RewardedVideoAd& video = ads.RewardedVideo();
    // Set before the load, whose result may arrive from the worker at any moment afterwards.
    video.SetEvents(LoggedRewarded(log));
    video.LoadAd({}, "reward-unit");
    ASSERT_TRUE(log.WaitForCount(1));
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    ASSERT_TRUE(f.presenter->fullScreen);
    // The countdown is what makes an early close possible; an interstitial has 0.
    EXPECT_GT(f.presenter->fullScreen->countdownSeconds, 0);
    EXPECT_EQ(f.presenter->fullScreen->ad.unitId, "reward-unit");
    // Without this the presenter's watched flag stays false, and Close reports the video as closed
    // early.
    if (c.watch) f.presenter->FinishCountdown();
    f.presenter->Close();
    ASSERT_TRUE(log.WaitForCount(c.events.size()));
    EXPECT_EQ(log.Events(), c.events);
  }
}

TEST(SimulatedMobileAdsTest, BannerShowsOnlyWhenLoadedAndDestroyStopsItsEvents) {
  SimulatorFixture f;
  SimulatedMobileAds ads(f.simulator);
  EventLog log;
  auto banner = ads.CreateBanner("banner-unit", AdSize::MediumRectangle(), AdPosition::Center,
                                 {log.Note("loaded"), [&log](const std::string&) { log.Add("failed"); }});
  banner->Show();
  EXPECT_TRUE(f.presenter->banners.empty());
  banner->LoadAd({});
  ASSERT_TRUE(log.WaitForCount(1));
  banner->Show();
  ASSERT_EQ(f.presenter->banners.size(), 1u);
  // The key is the simulator's own choice, so the single entry is taken without looking it up.
  EXPECT_EQ(f.presenter->banners.begin()->second.unitId, "banner-unit");
  banner->Hide();
  EXPECT_TRUE(f.presenter->banners.empty());

  // A load still under way when the banner goes reports nothing.
  auto second = ads.CreateBanner("b2", AdSize::MediumRectangle(), AdPosition::Center, {log.Note("late"), {}});
  second->LoadAd({});
  // Called while the load is still waiting out its delay of 0.01 s.
  second->Destroy();
  second.reset();
  // Only the loaded event, third in order, is filled. The probe has the same delay as the banner
  // and the worker runs jobs in due order, so once it reports, the banner's turn has passed.
  auto probe = ads.CreateInterstitial("probe", {{}, {}, log.Note("probe"), {}});
  probe->LoadAd({});  // posted after the banner's load, so it reports after it
  // Two entries are "loaded" from the first banner and "probe". Had the destroyed banner reported,
  // "late" would stand second.
  ASSERT_TRUE(log.WaitForCount(2));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "probe"}));
}

}  // namespace
}  // namespace engine::test
