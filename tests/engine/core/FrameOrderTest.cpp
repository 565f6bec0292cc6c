/*
 * Checks the order of work within one frame and how the clock treats a long one. Callbacks and a
 * component append to one shared list, which is compared after a single RunFrame.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_order;

struct Watcher : Component {
  void Update() override { g_order.push_back(sawEvent ? "update saw event" : "update before event"); }
  void LateUpdate() override { g_order.push_back("late update"); }
  bool sawEvent = false;
};

TEST(FrameOrderTest, UpdatesSeeThisFramesEventsAndEndOfFrameWorkFollowsRendering) {
  World world;
  Watcher* w = Node::Create("Watcher")->AddComponent<Watcher>();
  auto& loop = FrameLoop::Instance();
  // Render is added before Tweens, yet tweens must run first: the phase decides the order, not the
  // time of adding.
  const int ids[] = {
      loop.Add(Phase::UIEvents,
               [&] {
                 w->sawEvent = true;
                 g_order.push_back("ui event");
               }),
      loop.Add(Phase::Render,
               [&] {
                 g_order.push_back("render");
                 loop.AtEndOfFrame([] { g_order.push_back("end of frame"); });
               }),
      loop.Add(Phase::Tweens, [] { g_order.push_back("tweens"); }),
  };
  loop.RunFrame(1.0 / 60);
  // The callbacks capture locals by reference and must not stay in the shared loop.
  for (int id : ids) loop.Remove(id);
  EXPECT_EQ(g_order, (std::vector<std::string>{"ui event", "update saw event", "tweens", "late update", "render",
                                               "end of frame"}));
}

TEST(FrameOrderTest, RawDeltaIsClampedAndScaled) {
  World world;
  auto& clock = Clock::Instance();
  clock.Reset();
  clock.SetTimeScale(0.5f);
  FrameLoop::Instance().RunFrame(2.0);  // a stall
  // The 2 s stall is cut to 1/3 s and then halved by the scale to 1/6 s, while real time counts
  // the full 2 s.
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.0f / 6.0f);
  EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 2.0);
  clock.SetTimeScale(1);
}

}  // namespace
