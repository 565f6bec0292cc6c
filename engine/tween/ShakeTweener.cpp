/*
 * Shakes a node's position, rotation or scale along a random path that starts and ends at zero.
 * CaptureStart builds the path, Show picks the offset for the current progress, and SetOffset
 * stores it and queues the shake with the manager. The property itself is written in ApplyOffset
 * and LiftOffset, which must alternate: laying twice without a lift would take the shaken value
 * for the base.
 */
#include "engine/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace engine {

ShakeTweener::ShakeTweener(ShakeProperty property, Node* node, float duration, float strength, int vibrato,
                           float randomness, bool fadeOut)
    : TweenerCore(node, nullptr, duration),
      m_property(property),
      m_strength(strength),
      m_randomness(std::clamp(randomness, 0.0f, 180.0f)),
      m_vibrato(std::max(vibrato, 0)),
      m_fadeOut(fadeOut) {}

// Vibrato 10 over 0.5 seconds gives 5 segments: origin, four shakes, origin. With fading, the
// amplitudes are 4/5, 3/5, 2/5 and 1/5 of the strength.
void ShakeTweener::CaptureStart() {
  // At least one shake point between two origins, so vibrato 0 (or 1 over a
  // short time) still shakes once.
  const int segments = std::max(2, static_cast<int>(std::floor(m_vibrato * LoopDuration())));
  Random& random = Random::Instance();
  m_points.assign(1, Vec2{});
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 1; i < segments; ++i) {
    if (i > 1) angle += 180 + random.Range(-m_randomness, m_randomness);
    const float amplitude = m_fadeOut ? m_strength * static_cast<float>(segments - i) / segments : m_strength;
    const float radians = angle * kDegToRad;
    m_points.push_back(m_property == ShakeProperty::Rotation
                           ? Vec2{amplitude * std::cos(radians), 0}
                           : Vec2{amplitude * std::cos(radians), amplitude * std::sin(radians)});
  }
  m_points.push_back(Vec2{});
}

void ShakeTweener::Show(float e) {
  // With an empty path, size() - 2 below would wrap around.
  if (m_points.size() < 2) return;
  const float at = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(m_points.size() - 1);
  // At e = 1 the position equals the last index, so k is held one lower to leave a point to lerp
  // to. Six points at e = 0.5 give 2.5, halfway between points 2 and 3.
  const size_t k = std::min(static_cast<size_t>(at), m_points.size() - 2);
  SetOffset(Lerp(m_points[k], m_points[k + 1], at - static_cast<float>(k)));
}

void ShakeTweener::SetOffset(Vec2 offset) {
  m_offset = offset;
  // A zero offset is still queued while an earlier one lies on the property.
  if (offset == Vec2{} && !m_isApplied && !queued) return;
  TweenManager::Instance().QueueShake(this);
}

void ShakeTweener::RewindValues() {
  // Cleared first, so ApplyOffset finds nothing to lay afterwards.
  m_offset = {};
  ReleaseOffsets();
  TweenCore::RewindValues();
}

void ShakeTweener::ReleaseOffsets() { TweenManager::Instance().RemoveShake(this); }

void ShakeTweener::LiftOffset() {
  if (!m_isApplied) return;
  m_isApplied = false;
  if (HasDeadTarget()) return;
  // Each axis is judged alone. If x was laid as 10 + 3 = 13 and code has since set it to 50, x
  // stays 50 while an untouched y returns to its base.
  Vec2 v = ReadBase();
  // Only where the value is still ours: a value written since is the new base.
  if (v.x == m_written.x) v.x = m_base.x;
  if (v.y == m_written.y) v.y = m_base.y;
  WriteBase(v);
}

bool ShakeTweener::ApplyOffset() {
  if (HasDeadTarget() || m_offset == Vec2{}) return false;
  m_base = ReadBase();
  m_written = m_base + m_offset;
  WriteBase(m_written);
  m_isApplied = true;
  return true;
}

// Uses the node unchecked, so both callers test HasDeadTarget first.
Vec2 ShakeTweener::ReadBase() const {
  const Node* n = TargetNode();
  switch (m_property) {
    case ShakeProperty::Position: return n->AnchoredPosition();
    case ShakeProperty::Rotation: return {n->LocalEuler().z, 0};
    case ShakeProperty::Scale: return n->LocalScale().XY();
  }
  return {};
}

void ShakeTweener::WriteBase(Vec2 v) const {
  Node* n = TargetNode();
  switch (m_property) {
    case ShakeProperty::Position: n->SetAnchoredPosition(v); break;
    // Rotation carries its z angle in x; the other two angles are read back and kept.
    case ShakeProperty::Rotation: {
      const Vec3 e = n->LocalEuler();
      n->SetLocalEuler({e.x, e.y, v.x});
      break;
    }
    case ShakeProperty::Scale: {
      const Vec3 s = n->LocalScale();
      n->SetLocalScale({v.x, v.y, s.z});
      break;
    }
  }
}

}  // namespace engine
