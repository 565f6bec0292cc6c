#include "engine/render/PngDecode.h"

#include <SDL.h>
#include <png.h>

namespace engine {
namespace {

bool BeginRead(png_image& image, const uint8_t* bytes, size_t size, std::string& error) {
  image = png_image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    error = image.message;
    return false;
  }
  // ARGB8888 words lie in memory as B, G, R, A on a little-endian machine.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  // Sixteen-bit channels are cut to eight as they stand, not taken for linear light.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  return true;
}

bool FinishRead(png_image& image, void* pixels, int pitch, std::string& error) {
  // Eight-bit channels: the row stride in components is the pitch in bytes.
  if (png_image_finish_read(&image, nullptr, pixels, pitch, nullptr)) return true;
  error = image.message;
  png_image_free(&image);
  return false;
}

}  // namespace

SDL_Surface* DecodePng(const uint8_t* bytes, size_t size, std::string& error) {
  png_image image;
  if (!BeginRead(image, bytes, size, error)) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = SDL_GetError();
    png_image_free(&image);
    return nullptr;
  }
  if (FinishRead(image, surface->pixels, surface->pitch, error)) return surface;
  SDL_FreeSurface(surface);
  return nullptr;
}

bool DecodePngInto(const uint8_t* bytes, size_t size, void* pixels, int pitch, int w, int h, std::string& error) {
  png_image image;
  if (!BeginRead(image, bytes, size, error)) return false;
  if (image.width != png_uint_32(w) || image.height != png_uint_32(h)) {
    error = "its pixels are not the size its header gave";
    png_image_free(&image);
    return false;
  }
  return FinishRead(image, pixels, pitch, error);
}

bool EveryPixelOpaque(const void* pixels, int pitch, int w, int h, uint32_t alphaMask) {
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * pitch);
    for (int x = 0; x < w; ++x)
      if ((row[x] & alphaMask) != alphaMask) return false;
  }
  return true;
}

}  // namespace engine
