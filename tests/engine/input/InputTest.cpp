// Touch 0 as the game reads it frame by frame.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Display.h"

namespace engine {
namespace {

// Input keeps its state in statics, so it is reset on both sides of a test to keep touches from
// leaking into the next one.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PhasesCountAndPressReleaseFlagsOverATap) {
  // One frame of the tap: feed queues the input, and the other members are what Input must report
  // after the next BeginFrame.
  struct Step {
    void (*feed)();
    int count;
    TouchPhase phase;
    bool down, up, held;
  };
  // The steps share one running touch, so each depends on those before it and their order matters.
  // An empty feed stands for a frame without new input.
  const Step steps[] = {
      {[] {
         Input::Press({10, 20});
       },
       1, TouchPhase::Began, true, false, true},
      {[] {}, 1, TouchPhase::Stationary, false, false, true},
      {[] {
         Input::Move({30, 20});
       },
       1, TouchPhase::Moved, false, false, true},
      {[] {
         Input::Release({40, 25});
       },
       1, TouchPhase::Ended, false, true, false},  // still counted
      {[] {}, 0, TouchPhase::Began, false, false, false},
  };
  int frame = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(frame++);
    step.feed();
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), step.count);
    // With no touch there is no touch 0 to read, so the phase in the last row is only a filler.
    if (step.count) {
      EXPECT_EQ(Input::GetTouch(0).phase, step.phase);
    }
    EXPECT_EQ(Input::GetMouseButtonDown(0), step.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), step.up);
    EXPECT_EQ(Input::GetMouseButton(0), step.held);
  }
}

// Only one phase change is delivered per frame. If both were applied at once, a tap shorter than a
// frame would never be seen as Began.
TEST_F(InputTest, PressAndReleaseQueuedTogetherTakeTwoFrames) {
  Input::Press({5, 5});
  Input::Release({5, 5});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PointerPositionIsTheCentreBeforeAnyTouchAndTheLastOneAfterRelease) {
  Input::BeginFrame();
  EXPECT_EQ(Input::PointerPosition(), Display::ScreenSize() * 0.5f);
  Input::Press({100, 200});
  Input::BeginFrame();
  Input::Move({120, 260});
  Input::BeginFrame();
  // The delta runs from the previous frame's position: 120 - 100 = 20 and 260 - 200 = 60.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 60}));
  Input::Release({130, 270});
  // The first frame reports Ended with the touch still counted, and the second drops it. The third
  // shows that the last position stays after that.
  Input::BeginFrame();
  Input::BeginFrame();
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::PointerPosition(), (Vec2{130, 270}));
}

}  // namespace
}  // namespace engine
