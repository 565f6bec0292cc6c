#pragma once
// The backend of headless runs: no device, nothing is heard, but every call
// is recorded and each voice sounds for its clip's length in real time (a
// looping one until stopped), so tests can ask what is sounding.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Call {
    enum class Kind { Play, Stop, SetVolume } kind;
    VoiceId voice = 0;
    std::string clip;
    bool loop = false;
    float volume = 0;
  };
  struct Voice {
    std::string clip;
    bool loop = false;
    float volume = 0;
    double remaining = 0;
  };

  VoiceId Play(AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override { return m_voices.count(voice) != 0; }
  void Step(double realSeconds) override;

  const std::vector<Call>& Calls() const { return m_calls; }
  const std::map<VoiceId, Voice>& Sounding() const { return m_voices; }
  // Clip names sounding now, one entry per voice, oldest first.
  std::vector<std::string> SoundingClips() const;
  void ClearCalls() { m_calls.clear(); }

 private:
  std::vector<Call> m_calls;
  std::map<VoiceId, Voice> m_voices;
  VoiceId m_nextVoice = 1;
};

}  // namespace engine
