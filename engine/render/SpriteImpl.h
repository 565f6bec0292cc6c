#pragma once
// Renderer-private state of a sprite: the encoded bytes until the first draw,
// then the texture of the renderer that drew it.
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct Sprite::Impl {
  std::vector<uint8_t> encoded;
  bool decodeFailed = false;
  bool decoded = false;
  SDL_Texture* texture = nullptr;
  uint64_t textureGeneration = 0;  // renderer generation that owns texture

  ~Impl();
  // Decodes the bytes into a 32-bit RGBA surface (caller frees), nullptr on failure.
  SDL_Surface* Decode(const std::string& name);
};

}  // namespace engine
