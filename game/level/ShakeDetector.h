#pragma once
// Counts the half-swings of a phone shaken up and down. A half-swing counts
// when the vertical acceleration (in g, the phone's own y axis in portrait)
// goes beyond the threshold on the side opposite to the last counted one; the
// first one that counts is on the side the level names, so a phone first
// jerked the other way counts nothing until it has swung back. Fires once,
// on the frame the needed number of half-swings is reached, then rests until
// re-armed.
#include "engine/core/Math.h"

namespace game {

class ShakeDetector {
 public:
  enum class FirstSwing { Up, Down };

  static constexpr float kThreshold = 0.5f;
  static constexpr int kSwingsNeeded = 4;

  explicit ShakeDetector(FirstSwing first, int swingsNeeded = kSwingsNeeded, float threshold = kThreshold)
      : m_first(first), m_needed(swingsNeeded), m_threshold(threshold) {
    Rearm();
  }

  // Starts counting again from nothing.
  void Rearm();
  // Stops counting for good (until Rearm).
  void Disarm() { m_armed = false; }
  bool Armed() const { return m_armed; }
  int Count() const { return m_count; }

  // One frame's reading; true on the frame the shake is complete.
  bool Feed(engine::Vec3 acceleration);
  // Feed with this frame's reading of the phone's accelerometer.
  bool Poll();

 private:
  FirstSwing m_first;
  int m_needed;
  float m_threshold;
  float m_expectedSign = 1;  // the side the next counting half-swing lies on
  int m_count = 0;
  bool m_armed = true;
};

}  // namespace game
