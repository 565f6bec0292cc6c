/*
 * Turns a stream of vertical readings into one signal by flipping the expected sign after each
 * counted half-swing.
 */
#include "game/level/ShakeDetector.h"

#include "engine/input/Input.h"

namespace game {

void ShakeDetector::Rearm() {
  m_expectedSign = m_first == FirstSwing::Up ? 1.0f : -1.0f;
  m_count = 0;
  m_armed = true;
}

bool ShakeDetector::Feed(engine::Vec3 acceleration) {
  // With sign -1 a reading of -0.7 becomes 0.7 and passes 0.5; exactly 0.5 does not.
  if (!m_armed || acceleration.y * m_expectedSign <= m_threshold) return false;
  m_expectedSign = -m_expectedSign;
  if (++m_count < m_needed) return false;
  m_armed = false;
  return true;
}

bool ShakeDetector::Poll() { return Feed(engine::Input::Acceleration()); }

}  // namespace game
