// The shake and tilt a playthrough performs ("shake" and "accel" steps) reach
// the level sensors through the engine's accelerometer, frame by frame.
#include <gtest/gtest.h>

#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "game/level/ShakeDetector.h"
#include "game/level/TiltWatch.h"
#include "tests/support/HeadlessGame.h"

namespace {

TEST(SensorPlayTest, APlaythroughsShakesAndTiltsAreSeenByTheLevelSensors) {
  app::GameSession session(testsupport::HeadlessOptions());
  app::Player player(session);

  game::ShakeDetector upFirst(game::ShakeDetector::FirstSwing::Up);
  game::ShakeDetector downFirst(game::ShakeDetector::FirstSwing::Down);
  game::TiltWatch right(game::TiltWatch::Axis::X);
  right.Start();
  int upFired = 0, downFired = 0, tilted = 0;
  player.SetFrameObserver([&] {
    upFired += upFirst.Poll();
    downFired += downFirst.Poll();
    tilted += right.Poll();
  });

  player.Shake(4);  // up, down, up, down
  EXPECT_EQ(upFired, 1);
  EXPECT_EQ(downFired, 0) << "the first upward swing does not count for a level that waits for a downward one";
  EXPECT_EQ(downFirst.Count(), 3);
  EXPECT_EQ(tilted, 0) << "a vertical shake is no sideways tilt";
  player.Shake(1);
  EXPECT_EQ(downFired, 1);

  player.Tilt({-0.8f, -0.6f, 0}, 3);
  EXPECT_EQ(tilted, 0);
  player.Tilt({0.8f, -0.6f, 0}, 3);
  EXPECT_EQ(tilted, 1);
}

}  // namespace
