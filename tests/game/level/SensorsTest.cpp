// The shake detector and the tilt watch, on traces of the accelerometer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "game/level/ShakeDetector.h"
#include "game/level/TiltWatch.h"

namespace {

using game::ShakeDetector;
using game::TiltWatch;
using Swing = ShakeDetector::FirstSwing;

// Feeds vertical readings; the index of the frame that completed the shake, -1 if none.
int FiresAt(ShakeDetector& detector, const std::vector<float>& ys) {
  int fired = -1;
  // The loop goes on after a hit, so a detector that fires a second time in the same trace fails
  // the check inside.
  for (size_t i = 0; i < ys.size(); ++i)
    if (detector.Feed({0, ys[i], 0})) {
      EXPECT_EQ(fired, -1) << "fires once";
      fired = static_cast<int>(i);
    }
  return fired;
}

// A half-swing counts when the reading goes beyond 0.5 on the side that is due next, and four
// complete a shake. For "up first, jerked down first" the opening -1 is ignored; the next four
// readings count 1 to 4, so it fires at index 4.
TEST(ShakeDetectorTest, CountsAlternatingHalfSwingsFromTheFirstSwingItNames) {
  struct Case {
    const char* name;
    Swing first;
    std::vector<float> ys;
    int firesAt;
    int count;
  };
  // Readings that stay on one side, or return to 0 in between, add nothing: in the "at rest
  // between swings" row the counts rise at indices 0, 3, 5 and 7. A phone held upright reads -1,
  // which is one downward half-swing and no more.
  const Case cases[] = {
      {"up first", Swing::Up, {1, -1, 1, -1}, 3, 4},
      {"up first, jerked down first", Swing::Up, {-1, 1, -1, 1, -1}, 4, 4},
      {"down first", Swing::Down, {-1, 1, -1, 1}, 3, 4},
      {"down first, jerked up first", Swing::Down, {1, -1, 1, -1, 1}, 4, 4},
      {"a swing held over frames counts once", Swing::Up, {1, 1, 1, -1, -1, 0, 1, -1}, 7, 4},
      {"at rest between swings", Swing::Down, {-1, -1, 0, 1, 0, -1, 0, 1, 0, 1}, 7, 4},
      {"exactly the threshold is not a swing", Swing::Up, {0.5f, -0.5f, 0.5f, -0.5f, 0.6f}, -1, 1},
      {"three half-swings are not enough", Swing::Up, {1, -1, 1, 1, 1}, -1, 3},
      {"upright at rest", Swing::Down, {-1, -1, -1, -1}, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShakeDetector detector(c.first);
    EXPECT_EQ(FiresAt(detector, c.ys), c.firesAt);
    EXPECT_EQ(detector.Count(), c.count);
  }
}

TEST(ShakeDetectorTest, RestsOnceCompleteOrDisarmedUntilRearmed) {
  // The second argument is the number of half-swings needed, two here in place of the four that
  // the other traces need.
  ShakeDetector detector(Swing::Up, 2);
  // Complete at index 1. The other four readings would make up two further shakes but are ignored,
  // and the count stays at 2.
  EXPECT_EQ(FiresAt(detector, {1, -1, 1, -1, 1, -1}), 1);
  EXPECT_FALSE(detector.Armed());
  EXPECT_EQ(detector.Count(), 2);
  detector.Rearm();
  EXPECT_EQ(detector.Count(), 0);
  EXPECT_EQ(FiresAt(detector, {-1, 1, -1}), 2) << "rearmed, it waits for the upward swing again";
  detector.Rearm();
  // Disarming right after rearming must win: the trace that follows would otherwise complete at
  // index 1.
  detector.Disarm();
  EXPECT_EQ(FiresAt(detector, {1, -1, 1}), -1);
}

TEST(ShakeDetectorTest, PollReadsThePhonesAccelerometer) {
  engine::Input::Reset();
  ShakeDetector detector(Swing::Down, 2);
  const float ys[] = {-1, 1};
  bool fired = false;
  for (float y : ys) {
    engine::Input::SetAcceleration({0, y, 0});
    // Plain assignment keeps only the last poll's answer, so the test passes only if the shake
    // completes on the second reading.
    fired = detector.Poll();
  }
  EXPECT_TRUE(fired);
  // The input state is shared by the whole process, so the phone is put back upright for the tests
  // that follow.
  engine::Input::SetAcceleration(engine::Accelerometer::kUpright);
}

TEST(ShakeDetectorTest, TheDesktopShakeGestureTripsEitherDirectionAndRestingTripsNothing) {
  for (Swing first : {Swing::Up, Swing::Down}) {
    SCOPED_TRACE(first == Swing::Up ? "upwards first" : "downwards first");
    engine::Accelerometer sensor;
    ShakeDetector detector(first);
    bool fired = false;
    // The same detector is used at rest and during the gesture, so a half-swing counted while
    // resting carries over into the shake.
    for (int frame = 0; frame < 30; ++frame) {
      sensor.Step();
      fired |= detector.Feed(sensor.Reading());
    }
    EXPECT_FALSE(fired) << "a phone at rest";
    sensor.StartShake();
    while (sensor.IsShaking()) {
      sensor.Step();
      // The |= operator keeps an earlier hit and still calls Feed on each frame, where a
      // short-circuiting || would stop feeding after the first hit.
      fired |= detector.Feed(sensor.Reading());
    }
    EXPECT_TRUE(fired);
  }
}

// The sign of the threshold picks the side: 0.5 fires above it, -0.5 below it, and the exact value
// does neither. In the first row 0.4 is too little, 0.6 fires at index 2, and 0.9 no longer counts
// because the watch has already fired.
TEST(TiltWatchTest, FiresOnceWhenTiltedPastTheThresholdOnItsSide) {
  struct Case {
    const char* name;
    TiltWatch::Axis axis;
    float threshold;
    std::vector<engine::Vec3> readings;
    int firesAt;
  };
  const Case cases[] = {
      {"to the right", TiltWatch::Axis::X, 0.5f, {{0, -1, 0}, {0.4f, -0.9f, 0}, {0.6f, -0.8f, 0}, {0.9f, 0, 0}}, 2},
      {"the wrong way", TiltWatch::Axis::X, 0.5f, {{-0.9f, 0, 0}, {-0.6f, -0.8f, 0}}, -1},
      {"exactly the threshold", TiltWatch::Axis::X, 0.5f, {{0.5f, -0.8f, 0}}, -1},
      {"to the left", TiltWatch::Axis::X, -0.5f, {{0.9f, 0, 0}, {-0.6f, -0.8f, 0}}, 1},
      {"face down", TiltWatch::Axis::Z, -0.5f, {{0, -1, 0}, {0, -0.5f, -0.8f}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TiltWatch watch(c.axis, c.threshold);
    // In the rows that fire, the last reading is beyond the threshold, so a watch that listened
    // before its start would be caught here.
    EXPECT_FALSE(watch.Feed(c.readings.back())) << "not before it is started";
    watch.Start();
    int fired = -1;
    for (size_t i = 0; i < c.readings.size(); ++i)
      if (watch.Feed(c.readings[i])) {
        EXPECT_EQ(fired, -1) << "fires once";
        fired = static_cast<int>(i);
      }
    EXPECT_EQ(fired, c.firesAt);
  }
}

TEST(TiltWatchTest, StartingSwitchesTheGyroscopeOnAndStopSilencesIt) {
  engine::Input::Reset();
  // Switched off first, so that finding the gyroscope on can only be the work of Start.
  engine::Input::SetGyroEnabled(false);
  TiltWatch watch(TiltWatch::Axis::X);
  watch.Start();
  EXPECT_TRUE(engine::Input::GyroEnabled());
  engine::Input::SetAcceleration({0.8f, -0.6f, 0});
  watch.Stop();
  EXPECT_FALSE(watch.Poll());
  // The reading is still the one that Poll passed over after Stop, so the different answer comes
  // from starting again.
  watch.Start();
  EXPECT_TRUE(watch.Poll());
  engine::Input::SetAcceleration(engine::Accelerometer::kUpright);
  engine::Input::SetGyroEnabled(false);
}

}  // namespace
