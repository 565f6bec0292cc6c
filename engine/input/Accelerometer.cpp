/*
 * Each step takes the frame's reading from the shake samples while any are left, and otherwise
 * from the held tilt, or the resting value when there is none.
 */
#include "engine/input/Accelerometer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kHalfSwings = 8;
constexpr int kFramesPerHalfSwing = 2;
}  // namespace

void Accelerometer::StartShake() {
  m_shakeSamples.clear();
  for (int swing = 0; swing < kHalfSwings; ++swing)
    for (int frame = 0; frame < kFramesPerHalfSwing; ++frame) m_shakeSamples.push_back(swing % 2 == 0 ? 1.0f : -1.0f);
  m_shakeFrame = 0;
}

void Accelerometer::Step() {
  if (IsShaking()) {
    m_reading = {m_resting.x, m_shakeSamples[m_shakeFrame++], m_resting.z};
    return;
  }
  m_reading = Compose();
}

Vec3 Accelerometer::Compose() const {
  if (m_tilt == Vec2{}) return m_resting;
  // Leaning the upright phone: gravity moves from -y onto x (sideways) or z.
  const float x = std::clamp(m_tilt.x, -1.0f, 1.0f) * kTilt;
  const float z = -std::clamp(m_tilt.y, -1.0f, 1.0f) * kTilt;
  // Full sideways tilt gives x 0.8 and y -0.6, keeping length 1; with both axes at 0.8 the
  // remainder is negative, so it is clamped before the root.
  const float rest = std::max(0.0f, 1.0f - x * x - z * z);
  return {x, -std::sqrt(rest), z};
}

}  // namespace engine
