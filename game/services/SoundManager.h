#pragma once
// All audio of the game on three channels: music (loops), effects (one-shots
// overlap) and one looping effect. Clips load from bundle sounds on first
// play and stay cached, a missing one too (it then stays silent without
// another load). Music and effect volumes persist in the global file.
// A component singleton on the boot node.
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/SoundName.h"

namespace engine {
class AudioClip;
class AudioListener;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManager : public engine::Component {
 public:
  static SoundManager* Instance();

  // Adds the listener and the channels and applies the stored volumes; once.
  void Init();
  void SetVolumeBGM(float value);
  void SetVolumeEffect(float value);
  // Keeps playing when the music already plays that clip.
  void PlayBGM(SoundName soundName);
  void PlayEffect(SoundName soundName, float volumeScale = 1, bool interrupt = false);
  // On the looping-effect channel, which always loops whatever loop says.
  void PlayEffect(SoundName soundName, bool loop);
  void StopEffectLoop();
  void StopEffect();
  void StopBGM();
  // Mutes or unmutes all three channels; volumes and settings stay.
  void Mute(bool IsMute);

 private:
  const std::shared_ptr<engine::AudioClip>& GetClip(SoundName soundName);

  engine::Handle<engine::AudioListener> m_AudioListener;
  engine::Handle<engine::AudioSource> m_ASBGM;
  engine::Handle<engine::AudioSource> m_ASEffect;
  engine::Handle<engine::AudioSource> m_ASEffectLoop;
  std::map<SoundName, std::shared_ptr<engine::AudioClip>> m_ACDic;
};

}  // namespace game
