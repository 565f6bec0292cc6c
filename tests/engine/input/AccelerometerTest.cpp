// The desktop's shake and tilt gestures must trip the levels' detectors.
#include <gtest/gtest.h>

#include "engine/input/Accelerometer.h"

namespace engine {
namespace {

// The levels' shake watch: count alternating swings past +-0.5 g on y;
// `upFirst` false starts with a swing below -0.5 g.
struct ShakeWatch {
  bool upFirst = true;
  int direction = 0, count = 0;
  void Read(float y) {
    const int first = upFirst ? 1 : -1;
    if (direction == first && y * first < -0.5f) {
      direction = -first;
      ++count;
    } else if (direction != first && y * first > 0.5f) {
      direction = first;
      ++count;
    }
  }
  bool Fired() const { return count > 3; }
};

TEST(AccelerometerTest, RestingUprightTripsNothingAndOneShakeTripsEitherWatch) {
  for (bool upFirst : {true, false}) {
    SCOPED_TRACE(upFirst ? "upwards first" : "downwards first");
    Accelerometer sensor;
    ShakeWatch watch{upFirst};
    for (int frame = 0; frame < 30; ++frame) {
      sensor.Step();
      watch.Read(sensor.Reading().y);
    }
    EXPECT_EQ(sensor.Reading(), Accelerometer::kUpright);
    EXPECT_FALSE(watch.Fired());

    sensor.StartShake();
    while (sensor.IsShaking()) {
      sensor.Step();
      watch.Read(sensor.Reading().y);
    }
    EXPECT_TRUE(watch.Fired());
    sensor.Step();
    EXPECT_EQ(sensor.Reading(), Accelerometer::kUpright);  // back at rest
  }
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
