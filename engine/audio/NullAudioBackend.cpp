/*
 * Simulates playback with a countdown for each voice: Play sets it from the encoded duration, Step
 * runs it down, and a voice sounds as long as it is in m_voices. The call log is separate and
 * outlives the voices.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipDuration.h"

namespace engine {

VoiceId NullAudioBackend::Play(AudioClip& clip, bool loop, float volume) {
  const VoiceId voice = m_nextVoice++;
  m_calls.push_back({Call::Kind::Play, voice, clip.Name(), loop, volume});
  // A clip of unknown length starts with 0 remaining, so unless it loops, the next Step removes
  // it.
  m_voices[voice] = Voice{clip.Name(), loop, volume, EncodedDuration(clip.Bytes())};
  return voice;
}

void NullAudioBackend::Stop(VoiceId voice) {
  auto found = m_voices.find(voice);
  // A voice that has already ended or been stopped leaves no entry in the log.
  if (found == m_voices.end()) return;
  m_calls.push_back({Call::Kind::Stop, voice, found->second.clip, found->second.loop, found->second.volume});
  m_voices.erase(found);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto found = m_voices.find(voice);
  if (found == m_voices.end()) return;
  found->second.volume = volume;
  m_calls.push_back({Call::Kind::SetVolume, voice, found->second.clip, found->second.loop, volume});
}

void NullAudioBackend::Step(double realSeconds) {
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    Voice& v = it->second;
    if (!v.loop) v.remaining -= realSeconds;
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    it = !v.loop && v.remaining <= 0 ? m_voices.erase(it) : std::next(it);
  }
}

std::vector<std::string> NullAudioBackend::SoundingClips() const {
  std::vector<std::string> clips;
  // Ids only grow and the map is sorted by id, which gives the oldest-first order.
  for (const auto& [id, voice] : m_voices) clips.push_back(voice.clip);
  return clips;
}

}  // namespace engine
