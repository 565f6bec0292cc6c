/*
 * Owns the backend and links listeners to sources: a listener that comes, goes or changes volume
 * triggers RefreshVolumes, and each live source then recomputes its voices with ListenerGain.
 * Components are held through handles that can go empty, so these are purged or checked before
 * use. InstallAudio picks the backend through Init and hooks Step into the frame loop.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

AudioSystem& AudioSystem::Instance() {
  static AudioSystem system;
  return system;
}

void AudioSystem::Init(const RunOptions& options) {
  // Templates name the audio components, so their types must be known.
  AudioSource::StaticType();
  AudioListener::StaticType();
  std::unique_ptr<AudioBackend> backend;
  if (!options.headless) backend = MixerAudioBackend::Open();
  // Covers headless runs and a mixer that failed to open, so Init always leaves a backend in
  // place.
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  SetBackend(std::move(backend));
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices of the old backend mean nothing to the new one.
  for (const auto& source : m_sources)
    if (AudioSource* s = source.Get()) s->Stop();
  // Swapped only after the loop, because Stop finds the outgoing backend through Backend().
  m_backend = std::move(backend);
}

AudioBackend& AudioSystem::Backend() {
  // Also applies after Shutdown: a late call gets a fresh null backend instead of a null pointer.
  if (!m_backend) m_backend = std::make_unique<NullAudioBackend>();
  return *m_backend;
}

void AudioSystem::Shutdown() { SetBackend(nullptr); }

float AudioSystem::ListenerGain() {
  std::erase_if(m_listeners, [](const Handle<AudioListener>& h) { return !h; });
  if (m_listeners.empty()) {
    if (!m_warnedNoListener) Log::Warning("There is no audio listener; sounds are silent");
    m_warnedNoListener = true;
    return 0;
  }
  // Listeners stay in the order they were added, so when the first goes, the next oldest takes
  // over.
  return m_listeners.front()->Volume();
}

void AudioSystem::AddSource(AudioSource* source) { m_sources.emplace_back(source); }

void AudioSystem::RemoveSource(AudioSource* source) {
  std::erase_if(m_sources, [source](const Handle<AudioSource>& h) { return !h || h.Get() == source; });
}

void AudioSystem::AddListener(AudioListener* listener) {
  m_listeners.emplace_back(listener);
  if (m_listeners.size() == 2) Log::Warning("More than one audio listener; the first one is used");
  RefreshVolumes();
}

void AudioSystem::RemoveListener(AudioListener* listener) {
  std::erase_if(m_listeners, [listener](const Handle<AudioListener>& h) { return !h || h.Get() == listener; });
  RefreshVolumes();
}

void AudioSystem::RefreshVolumes() {
  // The loop below dereferences each handle unchecked, so empty ones must go first.
  std::erase_if(m_sources, [](const Handle<AudioSource>& h) { return !h; });
  for (const auto& source : m_sources) source->ApplyVolumes();
}

void InstallAudio(const RunOptions& options) {
  AudioSystem::Instance().Init(options);
  // A repeated call picks a backend again but must not add a second callback, which would step the
  // audio twice a frame.
  static bool installed = false;
  if (installed) return;
  installed = true;
  FrameLoop::Instance().Add(Phase::PollEvents,
                            [] { AudioSystem::Instance().Step(Clock::Instance().UnscaledDeltaTime()); });
}

}  // namespace engine
