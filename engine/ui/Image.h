#pragma once
// A sprite (looked up by name) or, without one, a solid tinted rectangle;
// optionally filled by an amount, and optionally keeping the sprite's aspect.
#include <memory>
#include <string>

#include "engine/core/Tweenable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine {

class Sprite;

class Image : public Graphic, public FillTarget {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  // The sprite, resolved by name through the sprite provider when needed.
  std::shared_ptr<Sprite> GetSprite() const;
  const std::string& SpriteName() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  void SetSprite(std::string name);  // "" clears
  void ClearSprite() { SetSprite(std::shared_ptr<Sprite>()); }

  float GetFillAmount() const override { return m_FillAmount; }
  void SetFillAmount(float amount) override;
  FillMethod GetFillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod method, int origin = 0, bool clockwise = true);

  bool PreserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }
  // Sizes the node to the sprite: one sprite pixel is one UI unit.
  void SetNativeSize();

  // The rectangle the picture covers in local space (aspect applied).
  void DrawRect(Vec2& min, Vec2& max) const;
  void Draw(Renderer& renderer) override;

 private:
  std::string m_Sprite;
  FillMethod m_FillMethod = FillMethod::None;
  float m_FillAmount = 1;
  int m_FillOrigin = 0;
  bool m_FillClockwise = true;
  bool m_PreserveAspect = false;

  mutable std::shared_ptr<Sprite> m_sprite;
  mutable std::string m_resolvedName;
  mutable bool m_missingLogged = false;
};

}  // namespace engine
