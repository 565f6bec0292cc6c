#pragma once
// Base of everything that draws in the UI: a colour (which does not pass to
// children), a hit-test flag and the node's rectangle as its hit area.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tweenable.h"
#include "engine/render/Drawable.h"

namespace engine {

class Graphic : public Component, public ColorTarget, public Drawable {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  Color GetColor() const override { return m_Color; }
  void SetColor(const Color& color) override { m_Color = color; }
  float Alpha() const { return m_Color.a; }
  void SetAlpha(float alpha) { m_Color.a = alpha; }

  bool RaycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

  // A point in the node's local space inside the hit area.
  virtual bool ContainsLocal(Vec2 local) const;

 protected:
  Color m_Color{1, 1, 1, 1};
  bool m_RaycastTarget = true;
};

}  // namespace engine
