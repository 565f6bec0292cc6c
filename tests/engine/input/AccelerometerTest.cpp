// The desktop's shake and tilt gestures: what they feed the phone's accelerometer.
#include <gtest/gtest.h>

#include "engine/input/Accelerometer.h"

namespace engine {
namespace {

TEST(AccelerometerTest, AShakeSwingsUpAndDownPastHalfAGAndComesBackToRest) {
  Accelerometer sensor;
  for (int frame = 0; frame < 30; ++frame) {
    sensor.Step();
    EXPECT_EQ(sensor.Reading(), Accelerometer::kUpright);
  }
  sensor.StartShake();
  int swings = 0, side = 0;  // side of the last swing past half a g: +1 up, -1 down
  while (sensor.IsShaking()) {
    sensor.Step();
    const float y = sensor.Reading().y;
    if (y > 0.5f && side != 1) side = 1, ++swings;
    if (y < -0.5f && side != -1) side = -1, ++swings;
  }
  EXPECT_GE(swings, 5) << "enough alternating swings for a detector that waits for either side first";
  sensor.Step();
  EXPECT_EQ(sensor.Reading(), Accelerometer::kUpright);
}

TEST(AccelerometerTest, TiltRightPassesTheTiltThresholdAndKeepsOneG) {
  Accelerometer sensor;
  sensor.SetTilt({1, 0});
  sensor.Step();
  const Vec3 g = sensor.Reading();
  EXPECT_GT(g.x, 0.5f);
  EXPECT_NEAR(g.Length(), 1.0f, 1e-5f);
  sensor.SetTilt({});
  sensor.Step();
  EXPECT_EQ(sensor.Reading(), Accelerometer::kUpright);
}

}  // namespace
}  // namespace engine
