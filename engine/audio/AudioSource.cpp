/*
 * Turns play requests into backend voices and keeps their ids, so that later volume, mute and stop
 * calls reach what is sounding. Voices start in StartVoice, which checks the clip and the
 * component's state and returns a Voice with id 0 when nothing sounds. Volumes are pushed to the
 * backend, so the setters that affect loudness end in ApplyVolumes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

const TypeInfo& AudioSource::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<AudioSource>("AudioSource")
                                 .Field("m_Loop", &AudioSource::m_Loop)
                                 .Field("m_Volume", &AudioSource::m_Volume)
                                 .Field("m_Mute", &AudioSource::m_Mute)
                                 .Build();
  return t;
}

void AudioSource::OnEnable() { AudioSystem::Instance().AddSource(this); }

void AudioSource::OnDisable() {
  // Once removed, the source gets no more volume refreshes and no stop on a backend change, so no
  // voice may outlast the registration.
  Stop();
  AudioSystem::Instance().RemoveSource(this);
}

void AudioSource::SetVolume(float volume) {
  m_Volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void AudioSource::SetMute(bool mute) {
  m_Mute = mute;
  ApplyVolumes();
}

float AudioSource::EffectiveVolume(float scale) const {
  // The clamp comes before the listener gain, so a large scale cannot outweigh the listener:
  // volume 0.5 at scale 3 gives 1.5, cut to 1, and a gain of 0.5 makes it 0.5.
  return m_Mute ? 0.0f : std::clamp(m_Volume * scale, 0.0f, 1.0f) * AudioSystem::Instance().ListenerGain();
}

void AudioSource::ApplyVolumes() {
  AudioBackend& backend = AudioSystem::Instance().Backend();
  if (m_main.id) backend.SetVolume(m_main.id, EffectiveVolume(m_main.scale));
  for (const Voice& v : m_oneShots) backend.SetVolume(v.id, EffectiveVolume(v.scale));
}

bool AudioSource::IsPlaying() const {
  const AudioBackend& backend = AudioSystem::Instance().Backend();
  if (m_main.id && backend.IsPlaying(m_main.id)) return true;
  return std::any_of(m_oneShots.begin(), m_oneShots.end(), [&](const Voice& v) { return backend.IsPlaying(v.id); });
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<AudioClip> clip, bool loop, float scale) {
  if (!clip) return {};
  if (!IsActiveAndEnabled()) {
    Log::Warning("Audio source on an inactive node cannot play " + clip->Name());
    return {};
  }
  const VoiceId id = AudioSystem::Instance().Backend().Play(*clip, loop, EffectiveVolume(scale));
  return id ? Voice{id, scale, std::move(clip)} : Voice{};
}

void AudioSource::Play() {
  // The old voice must end before its id is overwritten, or nothing could stop it any more. With
  // no clip set, Play therefore just silences the channel.
  if (m_main.id) AudioSystem::Instance().Backend().Stop(m_main.id);
  m_main = StartVoice(m_clip, m_Loop, 1);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  // Finished one-shots stay listed, holding their clips, until the next PlayOneShot or Stop.
  DropFinishedOneShots();
  Voice voice = StartVoice(std::move(clip), false, std::max(0.0f, volumeScale));
  if (voice.id) m_oneShots.push_back(std::move(voice));
}

void AudioSource::Stop() {
  AudioBackend& backend = AudioSystem::Instance().Backend();
  if (m_main.id) backend.Stop(m_main.id);
  for (const Voice& v : m_oneShots) backend.Stop(v.id);
  m_main = {};
  m_oneShots.clear();
}

void AudioSource::DropFinishedOneShots() {
  const AudioBackend& backend = AudioSystem::Instance().Backend();
  std::erase_if(m_oneShots, [&](const Voice& v) { return !backend.IsPlaying(v.id); });
}

}  // namespace engine
