/*
 * Registers the listener with AudioSystem while it is enabled and passes volume changes on to
 * voices that already sound.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

const TypeInfo& AudioListener::StaticType() {
  static const TypeInfo& t =
      TypeRegistry::Define<AudioListener>("AudioListener").Field("m_Volume", &AudioListener::m_Volume).Build();
  return t;
}

void AudioListener::SetVolume(float volume) {
  m_Volume = std::clamp(volume, 0.0f, 1.0f);
  // Voices keep the volume last sent to them, so without this only later ones would follow the
  // change.
  AudioSystem::Instance().RefreshVolumes();
}

void AudioListener::OnEnable() { AudioSystem::Instance().AddListener(this); }
void AudioListener::OnDisable() { AudioSystem::Instance().RemoveListener(this); }

}  // namespace engine
