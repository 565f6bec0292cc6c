#pragma once
// A "Shot" button that saves a picture of the game without itself on it.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace game {

class ScreenShot : public engine::Component {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void OnEnable() override;
  void OnDisable() override;
  // What pressing the button does: hide it, capture one frame later, show it
  // again 0.1 s of game time after the press.
  void Shoot();
  // The time of day in 100-nanosecond ticks, in decimal, followed by ".png".
  static std::string CaptureFileName();

 private:
  int m_Drawer = 0;
};

}  // namespace game
