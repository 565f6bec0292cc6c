#pragma once
// What the SDL_mixer backend keeps of a clip: its decoded samples, made on
// first play. A clip that cannot be decoded keeps a null chunk so that it is
// not tried again.
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioClip::Impl {
  Mix_Chunk* chunk = nullptr;
  explicit Impl(Mix_Chunk* decoded) : chunk(decoded) {}
  ~Impl() {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
};

}  // namespace engine
