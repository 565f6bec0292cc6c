#pragma once
// The main camera: an orthographic view centred on its node, so moving the
// node (a camera shake) moves the whole picture and the hit-tests with it.
// Screen space is stage pixels with the origin bottom-left and y up; one
// world unit is one UI unit, shown at the canvas scale factor.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  // The first live camera, or nullptr.
  static Camera* Main();

  // Pixels per world unit (the canvas scaler keeps it in step).
  float PixelsPerUnit() const { return m_pixelsPerUnit; }
  void SetPixelsPerUnit(float ppu) { m_pixelsPerUnit = ppu > 0 ? ppu : 1; }

  Vec3 ScreenToWorld(Vec2 screen) const;  // z = 0, the canvas plane
  Vec2 WorldToScreen(Vec3 world) const;
  Affine2 WorldToScreenAffine() const;

  Color m_BackgroundColor{0, 0, 0, 1};

  void OnEnable() override;
  void OnDisable() override;

 private:
  float m_pixelsPerUnit = 1;
};

// Through the main camera; without one, world = screen pixels around the stage centre.
Vec3 ScreenToWorld(Vec2 screen);
Vec2 WorldToScreen(Vec3 world);
Affine2 WorldToScreenAffine();

}  // namespace engine
