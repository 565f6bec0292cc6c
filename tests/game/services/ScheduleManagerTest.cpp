// Timing rules of the keyed scheduler, on the headless 1/60 s frame step.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/services/ScheduleManager.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

class ScheduleManagerTest : public gametest::GameFixture {
 protected:
  // The log is held by reference and the word by value: the log must outlive the task, which the
  // fixture's member does, while the word may be a temporary.
  ScheduleManager::Action Mark(std::vector<std::string>& log, std::string what) {
    return [&log, what] { log.push_back(what); };
  }
  void SetUp() override {
    GameFixture::SetUp();
    // Fetched only after the base SetUp, which builds the world the game's services run in.
    scheduler = ScheduleManager::Instance();
  }
  ScheduleManager* scheduler = nullptr;
  std::vector<std::string> log;
};

TEST_F(ScheduleManagerTest, EachKindFiresAtItsTime) {
  // A delay of 0 s is expected at 1/60 s, the same as DelayFrame: even the shortest delay waits
  // for the next frame and does not fire inside the call.
  struct Case {
    const char* name;
    std::function<void(ScheduleManager&, ScheduleManager::Action)> schedule;
    double firesAt;
  };
  const Case cases[] = {
      {"frame", [](ScheduleManager& s, auto a) { s.DelayFrame(a, "k"); }, 1.0 / 60},
      {"game time", [](ScheduleManager& s, auto a) { s.DelayTime(0.5f, a, "k"); }, 0.5},
      {"real time", [](ScheduleManager& s, auto a) { s.DelayRealTime(0.25f, a); }, 0.25},
      {"game time of 0 s", [](ScheduleManager& s, auto a) { s.DelayTime(0, a); }, 1.0 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world with the clock at zero, so the scheduler is asked for again
    // here instead of using the member from SetUp.
    Restart();
    ScheduleManager& s = *ScheduleManager::Instance();
    // The clock does not show -1, so it stands for "not fired yet".
    double firedAt = -1;
    c.schedule(s, [&] { firedAt = Now(); });
    EXPECT_EQ(firedAt, -1) << "fired inside the call";
    RunUntil(2);
    EXPECT_NEAR(firedAt, c.firesAt, 1e-6);
  }
}

TEST_F(ScheduleManagerTest, SameKeyReplacesTheEarlierTask) {
  scheduler->DelayTime(3, Mark(log, "A"), "Top");
  RunUntil(1);
  double bAt = -1;
  // Scheduled at 1 s with a delay of 3 s, B is due at 4 s. A would have been due at 3 s, so the
  // empty log at 6 s shows that it was dropped, not merely delayed.
  scheduler->DelayTime(
      3, [&] { bAt = Now(); }, "Top");
  RunUntil(6);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(bAt, 4, 1e-6);
}

TEST_F(ScheduleManagerTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
  scheduler->DelayTime(1, Mark(log, "game"), "Pause");
  scheduler->DelayRealTime(1, Mark(log, "real"), "Real");
  engine::Clock::Instance().SetTimeScale(0);
  // RunUntil counts real time, so it gets to 3 s although game time is still 0; only the real-time
  // task has come due.
  RunUntil(3);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  engine::Clock::Instance().SetTimeScale(1);
  // Game time starts to run at 3 s real time and the task needs a full second of it, so it is due
  // at about 4 s: not yet at 3.97, but done at 4.01.
  RunUntil(3.97);
  EXPECT_EQ(log.size(), 1u);
  RunUntil(4.01);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(ScheduleManagerTest, RepeatCallsAtEachIntervalThenFinishes) {
  std::vector<double> calls;
  double finishedAt = -1;
  // Three calls at 0, 0.5 and 1.0 s; the finish comes one more interval after the last call, at
  // 1.5 s, not together with it.
  scheduler->Repeat(
      0.5f, 3, [&] { calls.push_back(Now()); }, [&] { finishedAt = Now(); }, "Blink");
  ASSERT_EQ(calls.size(), 1u);  // the first call is inside Repeat
  RunUntil(3);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NEAR(calls[0], 0, 1e-6);
  EXPECT_NEAR(calls[1], 0.5, 1e-6);
  EXPECT_NEAR(calls[2], 1.0, 1e-6);
  EXPECT_NEAR(finishedAt, 1.5, 1e-6);
}

TEST_F(ScheduleManagerTest, RepeatOfNoTimesFinishesInsideTheCallAndStopsTheKeysEarlierTask) {
  scheduler->DelayTime(1, Mark(log, "earlier"), "Blink");
  // With a count of 0 the call action never runs and the finish runs at once. The key is still
  // taken over, so the task due at 1 s is gone.
  scheduler->Repeat(0.5f, 0, Mark(log, "call"), Mark(log, "finish"), "Blink");
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
  RunUntil(2);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
}

TEST_F(ScheduleManagerTest, KeyEntryIsRemovedByKeyAfterTheCallback) {
  // The first task's callback schedules a second one under its own key; the
  // first task's clean-up then removes the key's entry, so Remove cannot
  // reach the second task any more and it still runs.
  scheduler->DelayTime(
      1, [&] { scheduler->DelayTime(1, Mark(log, "second"), "End"); }, "End");
  // At 1.5 s the first task has run at 1 s and the second is waiting for 2 s, so Remove is called
  // while there is still something it might have stopped.
  RunUntil(1.5);
  scheduler->Remove("End");
  RunUntil(3);
  EXPECT_EQ(log, std::vector<std::string>{"second"});
}

TEST_F(ScheduleManagerTest, RemoveAndRemoveAll) {
  scheduler->DelayTime(1, Mark(log, "removed"), "A");
  scheduler->Remove("A");
  scheduler->Remove("A");  // nothing registered: nothing happens
  scheduler->Remove("Unknown");
  // Tasks without a key do not replace one another: both of these run, in the order in which they
  // were scheduled.
  scheduler->DelayTime(1, Mark(log, "unkeyed 1"));
  scheduler->DelayTime(1, Mark(log, "unkeyed 2"), "");
  scheduler->DelayFrame(Mark(log, "frame"), "F");
  RunUntil(1.5);
  scheduler->Remove("F");  // already finished: nothing happens
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "unkeyed 1", "unkeyed 2"}));

  log.clear();
  scheduler->DelayTime(1, Mark(log, "keyed"), "B");
  scheduler->DelayRealTime(1, Mark(log, "unkeyed"));
  // Repeat makes its first call at once, so one "tick" is logged before RemoveAll; the later ticks
  // and the "done" must not follow.
  scheduler->Repeat(0.1f, 5, Mark(log, "tick"), Mark(log, "done"));
  scheduler->RemoveAll();
  RunUntil(4);
  EXPECT_EQ(log, std::vector<std::string>{"tick"});
  scheduler->DelayTime(1, Mark(log, "after"), "B");  // the key is free again
  RunUntil(5.5);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "after"}));
}

TEST_F(ScheduleManagerTest, RemoveAllFromInsideACallbackStopsTheOthers) {
  scheduler->DelayTime(
      1,
      [&] {
        log.push_back("closing");
        scheduler->RemoveAll();
      },
      "Close");
  // Ticks fall at 0 and 0.5 s. The third is due at 1 s, in the same frame as "closing", which was
  // scheduled first and removes it before it can run.
  scheduler->Repeat(0.5f, 10, Mark(log, "tick"), Mark(log, "done"), "Ticks");
  RunUntil(4);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "closing"}));
}

}  // namespace
}  // namespace game
