#pragma once
// Watches the phone being tilted to one side: fires once, on the first frame
// the acceleration (in g, the phone's portrait axes: x right, y up the
// screen, z out of it) along the watched axis goes beyond the threshold, on
// the threshold's side (0.5: above 0.5; -0.5: below -0.5). Starting it
// switches the phone's gyroscope on, as the levels that steer by tilting do.
#include "engine/core/Math.h"

namespace game {

class TiltWatch {
 public:
  enum class Axis { X, Y, Z };

  static constexpr float kThreshold = 0.5f;

  explicit TiltWatch(Axis axis, float threshold = kThreshold) : m_axis(axis), m_threshold(threshold) {}

  // Arms the watch and switches the gyroscope on.
  void Start();
  void Stop() { m_armed = false; }
  bool Armed() const { return m_armed; }

  // One frame's reading; true on the frame the phone is first tilted far enough.
  bool Feed(engine::Vec3 acceleration);
  // Feed with this frame's reading of the phone's accelerometer.
  bool Poll();

 private:
  Axis m_axis;
  float m_threshold;
  bool m_armed = false;
};

}  // namespace game
