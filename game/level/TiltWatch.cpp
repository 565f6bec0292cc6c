/*
 * Compares one axis with a signed threshold and disarms on the first hit, so watching again takes
 * another Start.
 */
#include "game/level/TiltWatch.h"

#include "engine/input/Input.h"

namespace game {

void TiltWatch::Start() {
  engine::Input::SetGyroEnabled(true);
  m_armed = true;
}

bool TiltWatch::Feed(engine::Vec3 acceleration) {
  if (!m_armed) return false;
  const float along = m_axis == Axis::X ? acceleration.x : m_axis == Axis::Y ? acceleration.y : acceleration.z;
  // A threshold of zero counts as the positive side: 0.1 fires, -0.1 does not.
  const bool beyond = m_threshold >= 0 ? along > m_threshold : along < m_threshold;
  if (!beyond) return false;
  m_armed = false;
  return true;
}

bool TiltWatch::Poll() { return Feed(engine::Input::Acceleration()); }

}  // namespace game
