#pragma once
// The frame rate, measured over a tenth of a second of real time.
#include "engine/core/TypeRegistry.h"

namespace game {

class FPSCounter : public engine::Component {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  int FPS() const { return m_FPS; }

 private:
  float m_LastUpdateShowTime = 0;
  float m_UpdateShowDeltaTime = 0.1f;
  int m_FrameUpdate = 0;
  int m_FPS = 0;
  int m_Drawer = 0;
};

}  // namespace game
