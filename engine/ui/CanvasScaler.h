#pragma once
// Fits the canvas to the screen: one UI unit is shown at screen width ÷
// reference width (matching the width) or screen height ÷ reference height
// (matching the height). The canvas rectangle is sized to cover the screen
// and the main camera takes the same pixels per unit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMatch { Width = 0, Height = 1 };

class CanvasScaler : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(Vec2 resolution);
  ScaleMatch Match() const { return m_Match; }
  void SetMatch(ScaleMatch match);
  float ScaleFactor() const { return m_scaleFactor; }

  // Recomputes from the current screen size (also done on enable and each layout phase).
  void Apply();
  static void ApplyAll();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 m_ReferenceResolution{720, 1280};
  ScaleMatch m_Match = ScaleMatch::Height;
  float m_scaleFactor = 1;
};

}  // namespace engine
