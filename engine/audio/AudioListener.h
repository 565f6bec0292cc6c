#pragma once
// The ears of the scene: one on the boot node. Its volume scales everything.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  float Volume() const { return m_Volume; }
  void SetVolume(float volume);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float m_Volume = 1;
};

}  // namespace engine
