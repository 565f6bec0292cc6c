#pragma once
// What the SDL_mixer backend keeps of a clip: its decoded samples, made on
// first play, and for a long clip the stream the mixer decodes as it plays.
// A clip that cannot be decoded keeps a null chunk so that it is not tried
// again.
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {

// Only a loaded library makes these, so Mixer() is there when they are freed.
struct AudioClip::Impl {
  Mix_Chunk* chunk = nullptr;
  bool chunkTried = false;
  Mix_Music* music = nullptr;  // reads the clip's bytes, which outlive it
  bool musicTried = false;
  Impl() = default;
  ~Impl() {
    if (chunk) Mixer()->FreeChunk(chunk);
    if (music) Mixer()->FreeMusic(music);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
};

}  // namespace engine
