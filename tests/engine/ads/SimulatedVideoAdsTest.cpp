// The simulated video-ad service: a placement fills once it is asked about,
// a show counts as finished only when watched to the end, and a show of a
// placement that is not ready reports an error.
#include <gtest/gtest.h>

#include "engine/ads/SimulatedVideoAds.h"
#include "tests/engine/ads/AdTestSupport.h"

namespace engine::test {
namespace {

// Writes each callback into the EventLog as one line of text, so a test can compare order and
// content. The error line leaves the placement out. The log is held by reference and must outlive
// the listener.
class LoggingListener final : public VideoAdListener {
 public:
  explicit LoggingListener(EventLog& log) : m_log(log) {}
  void OnVideoAdsReady(const std::string& p) override { m_log.Add("ready " + p); }
  void OnVideoAdsDidError(const std::string&) override { m_log.Add("error"); }
  void OnVideoAdsDidStart(const std::string& p) override { m_log.Add("start " + p); }
  void OnVideoAdsDidFinish(const std::string& p, ShowResult r) override {
    m_log.Add("finish " + p +
              (r == ShowResult::Finished  ? " watched"
               : r == ShowResult::Skipped ? " skipped"
                                          : " failed"));
  }

 private:
  EventLog& m_log;
};

TEST(SimulatedVideoAdsTest, PlacementFillsWhenAskedAndShowsReportTheirResult) {
  struct Case {
    const char* name;
    bool watch;
    const char* finish;
  };
  const Case cases[] = {{"watched", true, "finish rewardedVideo watched"},
                        {"skipped", false, "finish rewardedVideo skipped"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatorFixture f;
    SimulatedVideoAds service(f.simulator);
    EventLog log;
    LoggingListener listener(log);
    // The listener is added before the first question, because that question starts the fill and
    // its ready event must not be missed.
    service.Initialize("", false);
    service.AddListener(&listener);
    EXPECT_FALSE(service.IsReady("rewardedVideo")) << "the first question starts the fill";
    ASSERT_TRUE(log.WaitForCount(1));
    EXPECT_TRUE(service.IsReady("rewardedVideo"));
    // Show uses up the filled ad, so the placement turns not ready at once and a second fill
    // begins.
    service.Show("rewardedVideo");
    EXPECT_FALSE(service.IsReady("rewardedVideo")) << "the next one is still filling";
    // Closing without finishing the countdown is what makes the second case a skip.
    if (c.watch) f.presenter->FinishCountdown();
    f.presenter->Close();
    // ready, start, finish, and the refill behind the show (in any place after start).
    ASSERT_TRUE(log.WaitForCount(4));
    // The finish and the second ready may come in either order: ready, start, ready, finish is as
    // good as ready, start, finish, ready. So only the first two places are fixed and the finish
    // is searched for.
    const std::vector<std::string> events = log.Events();
    EXPECT_EQ(events[0], "ready rewardedVideo");
    EXPECT_EQ(events[1], "start rewardedVideo");
    EXPECT_NE(std::find(events.begin(), events.end(), c.finish), events.end());
    EXPECT_TRUE(log.AllOffThread(f.mainThread));
  }
}

TEST(SimulatedVideoAdsTest, ShowOfAPlacementNotReadyReportsAnErrorAndRemovedListenersHearNothing) {
  SimulatorFixture f(AdMode::Failing);
  SimulatedVideoAds service(f.simulator);
  EventLog log, removedLog;
  LoggingListener listener(log), removed(removedLog);
  service.Initialize("1", false);
  service.AddListener(&listener);
  service.AddListener(&removed);
  service.RemoveListener(&removed);
  // Nothing has asked about this placement yet, so it cannot be ready.
  service.Show("video");
  ASSERT_TRUE(log.WaitForCount(1));
  EXPECT_EQ(log.Events(), std::vector<std::string>{"error"});
  EXPECT_FALSE(f.presenter->fullScreen);
  // The wait on the kept listener's log comes first; without it this log could be empty just
  // because the error had not been delivered yet.
  EXPECT_EQ(removedLog.Size(), 0u);
}

}  // namespace
}  // namespace engine::test
