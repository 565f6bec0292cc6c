/*
 * Builds sprites from PNG or JPEG bytes, reading only the size from the header and leaving the
 * pixels encoded until they are asked for. Decoding goes either into a new surface, through
 * Decode, or into memory the caller supplies, through DecodeInto and the PNG decoder. Both share
 * decodeFailed, so after a failure later attempts return empty without decoding or logging again.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/PngDecode.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteImpl.h"

namespace engine {
namespace {

uint32_t BigEndian32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
uint16_t BigEndian16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

bool IsPng(const std::vector<uint8_t>& b) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return b.size() >= 8 && std::equal(kPng, kPng + 8, b.begin());
}

// Reads the picture size from a PNG or JPEG header; false when it is neither.
bool ReadHeaderSize(const std::vector<uint8_t>& b, Vec2& size) {
  // After the 8 signature bytes come a 4-byte length and the type at 12, so width sits at 16 and
  // height at 20; 24 bytes hold both.
  if (IsPng(b) && b.size() >= 24 && std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
    size = {float(BigEndian32(&b[16])), float(BigEndian32(&b[20]))};
    return size.x > 0 && size.y > 0;
  }
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  // JPEG: walk the segments to the first start-of-frame marker.
  size_t i = 2;
  // The furthest byte read below is i + 8, the end of a frame's width.
  while (i + 9 < b.size()) {
    if (b[i] != 0xFF) return false;
    const uint8_t marker = b[i + 1];
    // Extra 0xFF bytes may pad the space before a marker; step over one and look again.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    // 0xC4, 0xC8 and 0xCC lie in the range but do not start a frame, so no size follows them.
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      size = {float(BigEndian16(&b[i + 7])), float(BigEndian16(&b[i + 5]))};
      return size.x > 0 && size.y > 0;
    }
    // The stored length counts its own two bytes but not the marker's: a length of 16 moves i by
    // 18.
    i += 2 + BigEndian16(&b[i + 2]);
  }
  return false;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromEncoded(std::string name, std::vector<uint8_t> bytes, Vec2 pivot) {
  Vec2 size;
  if (!ReadHeaderSize(bytes, size)) {
    Log::Error("Sprite '" + name + "': not a PNG or JPEG picture");
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->m_name = std::move(name);
  sprite->m_size = size;
  sprite->m_pivot = pivot;
  sprite->m_impl = std::make_unique<Impl>();
  sprite->m_impl->encoded = std::move(bytes);
  return sprite;
}

Sprite::~Sprite() = default;

bool Sprite::IsDecoded() const { return m_impl->decoded; }

// Waits in ahead.get() when a decode ahead is still pending, and frees the surface nobody
// collected.
Sprite::Impl::~Impl() {
  Renderer::DestroyTexture(texture, textureGeneration);
  Renderer::DestroyTexture(target, targetGeneration);
  // Its decoder keeps the sprite alive until its workers are done with it.
  if (ahead.valid()) SDL_FreeSurface(ahead.get().surface);
}

bool Sprite::Impl::IsPng() const { return engine::IsPng(encoded); }

SDL_Surface* Sprite::Impl::Decode(const std::string& name) {
  if (decodeFailed) return nullptr;
  std::string error;
  SDL_Surface* argb = IsPng() ? DecodePng(encoded.data(), encoded.size(), error) : DecodeOther(error);
  if (!argb) {
    decodeFailed = true;
    Log::Error("Sprite '" + name + "': cannot decode (" + error + ")");
    return nullptr;
  }
  decoded = true;
  return argb;
}

DecodedAhead Sprite::Impl::DecodeInto(const std::string& name, void* pixels, int pitch) {
  if (decodeFailed) return {};
  Vec2 size;
  std::string error;
  if (!ReadHeaderSize(encoded, size) ||
      !DecodePngInto(encoded.data(), encoded.size(), pixels, pitch, int(size.x), int(size.y), error)) {
    decodeFailed = true;
    Log::Error("Sprite '" + name + "': cannot decode (" + error + ")");
    return {};
  }
  decoded = true;
  // No surface to hand over: the pixels already lie in the caller's memory.
  return {nullptr, true, EveryPixelOpaque(pixels, pitch, int(size.x), int(size.y))};
}

SDL_Surface* Sprite::Impl::DecodeOther(std::string& error) const {
  SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), int(encoded.size()));
  // The 1 makes SDL_image close rw, on failure too.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  // The renderers' own texture format, so the upload on the main thread is a plain copy.
  SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (!argb) error = SDL_GetError();
  return argb;
}

}  // namespace engine
