#pragma once
// The audio backend in use and the live listener and sources. Sound is heard
// only while an audio listener is active (as on any engine with listeners);
// it ignores the game's time scale: pausing mutes instead.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/RunOptions.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem {
 public:
  static AudioSystem& Instance();

  // Headless: the null backend; desktop: SDL_mixer (silent dummy driver without a device).
  void Init(const RunOptions& options);
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend();  // a null backend until one is set
  void Shutdown();          // stops every voice and closes the device

  // Gain applied to every source: the listener's volume, or 0 without one.
  float ListenerGain();

  // Called by the components.
  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);
  void RefreshVolumes();

  void Step(double realSeconds) { Backend().Step(realSeconds); }

 private:
  AudioSystem() = default;
  std::unique_ptr<AudioBackend> m_backend;
  std::vector<Handle<AudioSource>> m_sources;
  std::vector<Handle<AudioListener>> m_listeners;
  bool m_warnedNoListener = false;
};

// Picks the backend and steps it once a frame with the real time that passed.
void InstallAudio(const RunOptions& options);

}  // namespace engine
