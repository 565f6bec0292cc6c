#pragma once
// Renderer-private state of a sprite: the encoded bytes until the first draw,
// then the texture of the renderer that drew it.
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct DecodeQueue;

// What a worker made of a picture decoded ahead: a surface to upload, or its
// pixels written straight into the texture made for it (inTexture); neither
// when the decode failed or its decoder was cancelled first.
struct DecodedAhead {
  SDL_Surface* surface = nullptr;
  bool inTexture = false;
  bool opaque = false;  // every pixel of the texture has full alpha
};

struct Sprite::Impl {
  std::vector<uint8_t> encoded;
  std::atomic<bool> decodeFailed = false;
  std::atomic<bool> decoded = false;
  // A picture being decoded ahead on a worker (PictureDecoder); taken by the first draw.
  std::shared_future<DecodedAhead> ahead;
  // The decoder's queue and this picture's place in it, while ahead is pending.
  std::shared_ptr<DecodeQueue> queue;
  size_t queueIndex = 0;
  // On the software renderer: the texture a worker decodes into, locked
  // until the decode is taken.
  SDL_Texture* target = nullptr;
  uint64_t targetGeneration = 0;
  SDL_Texture* texture = nullptr;
  uint64_t textureGeneration = 0;  // renderer generation that owns texture

  ~Impl();
  // Decodes the bytes into a 32-bit ARGB surface (caller frees), nullptr on
  // failure; any thread may decode while the main thread draws others.
  SDL_Surface* Decode(const std::string& name);
  // Decodes a PNG into w x h 32-bit ARGB pixels at pixels (pitch bytes a row).
  DecodedAhead DecodeInto(const std::string& name, void* pixels, int pitch);
  // A JPEG (or any other kind SDL_image reads), loaded and then converted.
  SDL_Surface* DecodeOther(std::string& error) const;
  bool IsPng() const;
};

}  // namespace engine
