#include "engine/tween/JumpTweener.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTweener::JumpTweener(Node* node, Vec2 end, float height, int jumps, float duration)
    : TweenerCore(node, nullptr, duration), m_end(end), m_height(height), m_jumps(std::max(jumps, 1)) {}

void JumpTweener::CaptureStart() {
  if (const Node* n = TargetNode()) m_start = n->LocalPosition().XY();
}

void JumpTweener::Show(float e) {
  // Each jump is a parabola over its share of the progress, 0 at both ends.
  const float jumpProgress = std::clamp(e, 0.0f, 1.0f) * m_jumps;
  const float f = jumpProgress - std::floor(jumpProgress);
  const float arch = 4 * m_height * f * (1 - f);
  Write({Lerp(m_start.x, m_end.x, e), Lerp(m_start.y, m_end.y, e) + arch});
}

void JumpTweener::Write(Vec2 p) const {
  if (Node* n = TargetNode()) SetLocalXY(*n, p.x, p.y, true, true);
}

}  // namespace engine
