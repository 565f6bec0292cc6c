/*
 * Lists the enabled cameras in the order they were enabled and converts between world and screen
 * coordinates through the first. The camera's position lands on the screen's centre, scaled by
 * m_pixelsPerUnit. With no camera, the free functions put the world origin at the centre, one
 * pixel to the unit.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Display.h"

namespace engine {
namespace {

std::vector<Handle<Camera>>& LiveCameras() {
  static std::vector<Handle<Camera>> cameras;
  return cameras;
}

// On a 450 x 800 screen with ppu 100 and the camera at (1, 2), the translation is (125, 200), so
// the camera's own position maps to (225, 400).
Affine2 ViewFor(Vec2 cameraPosition, float ppu) {
  const Vec2 half = Display::ScreenSize() * 0.5f;
  return {ppu, 0, 0, ppu, half.x - cameraPosition.x * ppu, half.y - cameraPosition.y * ppu};
}

}  // namespace

const TypeInfo& Camera::StaticType() {
  static const TypeInfo& t =
      TypeRegistry::Define<Camera>("Camera").Field("m_BackgroundColor", &Camera::m_BackgroundColor).Build();
  return t;
}

Camera* Camera::Main() {
  auto& cameras = LiveCameras();
  // Dropping dead handles first means front() is a live camera.
  std::erase_if(cameras, [](const Handle<Camera>& h) { return !h; });
  return cameras.empty() ? nullptr : cameras.front().Get();
}

void Camera::OnEnable() { LiveCameras().push_back(Handle<Camera>(this)); }

void Camera::OnDisable() {
  std::erase_if(LiveCameras(), [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

Affine2 Camera::WorldToScreenAffine() const { return ViewFor(GetNode()->WorldPosition().XY(), m_pixelsPerUnit); }

// Inverts ViewFor, so m_pixelsPerUnit must not be zero. The screen holds no depth, and z comes
// back as 0.
Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec2 half = Display::ScreenSize() * 0.5f;
  const Vec2 w = (screen - half) * (1.0f / m_pixelsPerUnit) + GetNode()->WorldPosition().XY();
  return {w.x, w.y, 0};
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenAffine().Apply(world.XY()); }

Vec3 ScreenToWorld(Vec2 screen) {
  if (Camera* c = Camera::Main()) return c->ScreenToWorld(screen);
  const Vec2 w = screen - Display::ScreenSize() * 0.5f;
  return {w.x, w.y, 0};
}

Vec2 WorldToScreen(Vec3 world) { return WorldToScreenAffine().Apply(world.XY()); }

Affine2 WorldToScreenAffine() {
  if (Camera* c = Camera::Main()) return c->WorldToScreenAffine();
  return ViewFor({}, 1);
}

}  // namespace engine
