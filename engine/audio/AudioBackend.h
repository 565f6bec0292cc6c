#pragma once
// What sounds: voices, each one clip playing once or looping at a volume.
// AudioSource builds channels, one-shots and muting on top of this.
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // 0 is no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip from its beginning; 0 when it cannot sound.
  virtual VoiceId Play(AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Once a frame with the real (unscaled) time that passed.
  virtual void Step(double realSeconds) { (void)realSeconds; }
};

}  // namespace engine
