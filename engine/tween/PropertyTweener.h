#pragma once
// Tweens of a property made of up to four floats: local, anchored or world
// position, rotation (three modes), scale, colour or alpha, fill amount.
// A mask names the components written; the others are left untouched, so an
// x move and a y move of one node with different easings run side by side.
#include <array>
#include <cstdint>

#include "engine/core/Tweenable.h"
#include "engine/tween/TweenerCore.h"

namespace engine {

enum class TweenProperty : uint8_t {
  LocalPosition,
  AnchoredPosition,
  WorldPosition,
  LocalEuler,
  LocalScale,
  Color,
  FillAmount
};

// Rotation "to": by the shortest way (each angle turns by its difference
// normalised into (-180, 180]) or through every angle on the way (full turn).
enum class RotateMode : uint8_t { Fast, FullTurn };

using TweenValue = std::array<float, 4>;

namespace TweenMask {
constexpr uint8_t X = 1, Y = 2, Z = 4, W = 8;
constexpr uint8_t XY = X | Y, XYZ = X | Y | Z, All = X | Y | Z | W;
constexpr uint8_t Alpha = W;  // colours are r, g, b, a
}  // namespace TweenMask

class PropertyTweener final : public TweenerCore {
 public:
  // component: the graphic whose colour or fill is animated (null for transforms).
  PropertyTweener(TweenProperty property, Node* node, Component* component, const TweenValue& value, uint8_t mask,
                  float duration);

  void SetRotateMode(RotateMode mode) { m_rotateMode = mode; }
  void SetRelative(bool relative) override { m_relative = relative; }
  bool SupportsFrom() const override { return true; }
  void MakeFrom() override;

 protected:
  void CaptureStart() override;
  void ShowStart() override { Write(m_start); }
  void ShowEnd() override { Write(m_end); }
  void Show(float e) override;

 private:
  TweenValue Read() const;
  void Write(const TweenValue& v) const;
  bool Writes(int i) const { return m_mask & (1u << i); }

  TweenValue m_given{}, m_start{}, m_end{};
  ColorTarget* m_color = nullptr;  // valid while the component handle resolves
  FillTarget* m_fill = nullptr;
  TweenProperty m_property;
  uint8_t m_mask;
  RotateMode m_rotateMode = RotateMode::Fast;
  bool m_relative = false;
};

}  // namespace engine
