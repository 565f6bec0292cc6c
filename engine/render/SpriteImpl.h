#pragma once
// Renderer-private state of a sprite: the encoded bytes until the first draw,
// then the texture of the renderer that drew it.
#include <atomic>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct Sprite::Impl {
  std::vector<uint8_t> encoded;
  std::atomic<bool> decodeFailed = false;
  std::atomic<bool> decoded = false;
  // A surface being decoded ahead on a worker (PictureDecoder); taken by the first draw.
  std::shared_future<SDL_Surface*> ahead;
  SDL_Texture* texture = nullptr;
  uint64_t textureGeneration = 0;  // renderer generation that owns texture

  ~Impl();
  // Decodes the bytes into a 32-bit ARGB surface (caller frees), nullptr on
  // failure; any thread may decode while the main thread draws others.
  SDL_Surface* Decode(const std::string& name);
  // A JPEG (or any other kind SDL_image reads), loaded and then converted.
  SDL_Surface* DecodeOther(std::string& error) const;
  // The surface decoded ahead if there is one (waiting for it), else decoded now.
  SDL_Surface* TakeSurface(const std::string& name);
};

}  // namespace engine
