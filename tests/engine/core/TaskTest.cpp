/*
 * Runs coroutine tasks owned by a component and checks when they continue, and that stopping them
 * or their owner ends them. A test starts a task with StartTask, then advances time in whole
 * frames of 1/60 s through the shared frame loop. The clock and the scheduler are process-wide, so
 * the fixture resets the clock before a test and clears leftover tasks after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Owner : Component {};

// The awaiter is taken by value so that it lives in the coroutine frame. done is a bare pointer,
// so its bool must outlive the task.
Task WaitThenMark(WaitAwaiter wait, bool* done) {
  co_await std::move(wait);
  *done = true;
}

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::Instance().Reset(); }
  // This runs before the world member is destroyed, so leftover tasks are dropped while their
  // owners' world still exists.
  void TearDown() override {
    Clock::Instance().SetTimeScale(1);
    TaskScheduler::Instance().Clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(1.0 / 60);
  }
  World world;
};

TEST_F(TaskTest, GameTimeWaitStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
  Owner* owner = Node::Create("Owner")->AddComponent<Owner>();
  bool game = false, real = false;
  StartTask(*owner, WaitThenMark(Seconds(3), &game));
  StartTask(*owner, WaitThenMark(RealSeconds(3), &real));
  Clock::Instance().SetTimeScale(0);
  // 200 frames are about 3.33 s, past the 3 s real wait, while game time gains nothing at scale 0.
  Frames(200);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Clock::Instance().SetTimeScale(1);
  // 179 frames are about 2.98 s, just short of 3 s. Two more give about 3.02 s, which leaves a
  // frame of slack for rounding.
  Frames(179);
  EXPECT_FALSE(game);
  Frames(2);
  EXPECT_TRUE(game);
}

TEST_F(TaskTest, TaskRunsToItsFirstWaitInsideStart) {
  Owner* owner = Node::Create("Owner")->AddComponent<Owner>();
  int steps = 0;
  // The counter is passed as a parameter because parameters are copied into the coroutine frame,
  // while captures would stay in the lambda object.
  auto body = [](int* s) -> Task {
    ++*s;
    co_await NextFrame();
    ++*s;
  };
  StartTask(*owner, body(&steps));
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
}

TEST_F(TaskTest, StoppedTaskNeverContinues) {
  struct Case {
    const char* name;
    void (*stop)(Owner&, TaskHandle);
  };
  const Case cases[] = {
      {"cancelled", [](Owner&, TaskHandle h) { h.Cancel(); }},
      {"owner disabled", [](Owner& o, TaskHandle) { o.SetEnabled(false); }},
      {"owner node hidden", [](Owner& o, TaskHandle) { o.GetNode()->SetActive(false); }},
      {"owner destroyed", [](Owner& o, TaskHandle) { o.GetNode()->Destroy(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Owner* owner = Node::Create("Owner")->AddComponent<Owner>();
    bool done = false;
    TaskHandle h = StartTask(*owner, WaitThenMark(Seconds(0.1), &done));
    EXPECT_TRUE(h.IsRunning());
    c.stop(*owner, h);
    EXPECT_FALSE(h.IsRunning());
    // 20 frames are about 0.33 s, well past the 0.1 s wait, so a task that was still alive would
    // have set done.
    Frames(20);
    EXPECT_FALSE(done);
  }
}

}  // namespace
