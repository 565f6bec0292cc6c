/*
 * Animates the masked components of one property, held as four floats, between a start and an end.
 * CaptureStart reads the current value as the start and works out the end from the given one,
 * while MakeFrom swaps these roles. Show interpolates and hands the result to Write. Read and
 * Write translate between the four slots and the node or graphic, with unused slots read as 0.
 */
#include "engine/tween/PropertyTweener.h"

#include <cmath>

namespace engine {

namespace {
// A turn's difference brought into (-180, 180]; exactly 180 stays +180.
float ShortestTurn(float delta) {
  // fmod keeps the sign and leaves less than one turn, so a single correction is enough. Going
  // from 350 to 10 gives -340, which becomes +20.
  delta = std::fmod(delta, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta <= -180) delta += 360;
  return delta;
}
}  // namespace

PropertyTweener::PropertyTweener(TweenProperty property, Node* node, Component* component, const TweenValue& value,
                                 uint8_t mask, float duration)
    : TweenerCore(node, component, duration), m_given(value), m_property(property), m_mask(mask) {
  // Both casts give nullptr for a null component or one of another kind; Read then falls back to a
  // default and Write does nothing.
  m_color = dynamic_cast<ColorTarget*>(component);
  m_fill = dynamic_cast<FillTarget*>(component);
}

void PropertyTweener::CaptureStart() {
  if (HasDeadTarget()) return;
  m_start = Read();
  m_end = m_start;
  for (int i = 0; i < 4; ++i) {
    if (!Writes(i)) continue;
    // Relative wins over the rotation mode. Otherwise, from 350 to a given 10, Fast ends at 370
    // while FullTurn ends at 10, turning back through 340 degrees.
    if (m_relative)
      m_end[i] = m_start[i] + m_given[i];
    else if (m_property == TweenProperty::LocalEuler && m_rotateMode == RotateMode::Fast)
      m_end[i] = m_start[i] + ShortestTurn(m_given[i] - m_start[i]);
    else
      m_end[i] = m_given[i];
  }
}

void PropertyTweener::MakeFrom() {
  if (HasDeadTarget() || m_captured) return;
  m_end = Read();
  m_start = m_end;
  for (int i = 0; i < 4; ++i)
    if (Writes(i)) m_start[i] = m_relative ? m_end[i] + m_given[i] : m_given[i];
  // Makes a second call return early instead of reading the from value back as the end.
  m_captured = true;
  Write(m_start);
}

void PropertyTweener::Show(float e) {
  TweenValue v = m_start;
  // e is not clamped, so the overshoot of a Back curve carries through to the property.
  for (int i = 0; i < 4; ++i)
    if (Writes(i)) v[i] = m_start[i] + (m_end[i] - m_start[i]) * e;
  Write(v);
}

// Uses the node unchecked, so callers must rule out a dead target first.
TweenValue PropertyTweener::Read() const {
  const Node* n = TargetNode();
  switch (m_property) {
    case TweenProperty::LocalPosition: {
      const Vec3 p = n->LocalPosition();
      return {p.x, p.y, p.z, 0};
    }
    case TweenProperty::AnchoredPosition: {
      const Vec2 p = n->AnchoredPosition();
      return {p.x, p.y, 0, 0};
    }
    case TweenProperty::WorldPosition: {
      const Vec3 p = n->WorldPosition();
      return {p.x, p.y, p.z, 0};
    }
    case TweenProperty::LocalEuler: {
      const Vec3 e = n->LocalEuler();
      return {e.x, e.y, e.z, 0};
    }
    case TweenProperty::LocalScale: {
      const Vec3 s = n->LocalScale();
      return {s.x, s.y, s.z, 0};
    }
    case TweenProperty::Color: {
      const Color c = m_color ? m_color->GetColor() : Color{};
      return {c.r, c.g, c.b, c.a};
    }
    case TweenProperty::FillAmount: return {m_fill ? m_fill->GetFillAmount() : 0, 0, 0, 0};
  }
  return {};
}

void PropertyTweener::Write(const TweenValue& v) const {
  Node* n = TargetNode();
  if (!n) return;
  // Components outside the mask keep their current values.
  auto merge = [&](TweenValue current) {
    for (int i = 0; i < 4; ++i)
      if (Writes(i)) current[i] = v[i];
    return current;
  };
  switch (m_property) {
    case TweenProperty::LocalPosition:
      // Only a z write needs the whole vector; x and y alone go through SetLocalXY with a flag per
      // axis.
      if (Writes(2)) {
        const TweenValue p = merge(Read());
        n->SetLocalPosition({p[0], p[1], p[2]});
      } else {
        SetLocalXY(*n, v[0], v[1], Writes(0), Writes(1));
      }
      break;
    case TweenProperty::AnchoredPosition: {
      // Read afresh at each write, so an axis changed meanwhile by another tween is kept.
      const TweenValue p = merge(Read());
      n->SetAnchoredPosition({p[0], p[1]});
      break;
    }
    case TweenProperty::WorldPosition: {
      const TweenValue p = merge(Read());
      n->SetWorldPosition({p[0], p[1], p[2]});
      break;
    }
    case TweenProperty::LocalEuler: {
      const TweenValue e = merge(Read());
      n->SetLocalEuler({e[0], e[1], e[2]});
      break;
    }
    case TweenProperty::LocalScale: {
      const TweenValue s = merge(Read());
      n->SetLocalScale({s[0], s[1], s[2]});
      break;
    }
    case TweenProperty::Color:
      if (m_color) {
        const TweenValue c = merge(Read());
        m_color->SetColor({c[0], c[1], c[2], c[3]});
      }
      break;
    case TweenProperty::FillAmount:
      if (m_fill) m_fill->SetFillAmount(v[0]);
      break;
  }
}

}  // namespace engine
