#pragma once
// A sound channel: one clip that plays from its start (once or looping), plus
// one-shots that overlap whatever already plays at volume x their scale.
// Stop ends both. Mute silences the channel and keeps its volume.
// Loop applies from the next Play. Disabling the component stops it.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
  void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
  bool Loop() const { return m_Loop; }
  void SetLoop(bool loop) { m_Loop = loop; }
  float Volume() const { return m_Volume; }
  void SetVolume(float volume);  // clamped to 0..1
  bool Mute() const { return m_Mute; }
  void SetMute(bool mute);

  // The channel's clip or one of its one-shots is sounding.
  bool IsPlaying() const;
  // Plays the clip from its start (silently nothing without a clip).
  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  void Stop();

  // Re-applies volume x mute x listener gain to every voice (AudioSystem).
  void ApplyVolumes();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    VoiceId id = 0;
    float scale = 1;
    std::shared_ptr<AudioClip> clip;  // kept alive while it sounds
  };
  float EffectiveVolume(float scale) const;
  void DropFinishedOneShots();
  Voice StartVoice(std::shared_ptr<AudioClip> clip, bool loop, float scale);

  std::shared_ptr<AudioClip> m_clip;
  bool m_Loop = false;
  float m_Volume = 1;
  bool m_Mute = false;
  Voice m_main;
  std::vector<Voice> m_oneShots;
};

}  // namespace engine
