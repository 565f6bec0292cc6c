#include "engine/render/PngDecode.h"

#include <SDL.h>
#include <png.h>

namespace engine {

SDL_Surface* DecodePng(const uint8_t* bytes, size_t size, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    error = image.message;
    return nullptr;
  }
  // ARGB8888 words lie in memory as B, G, R, A on a little-endian machine.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  // Sixteen-bit channels are cut to eight as they stand, not taken for linear light.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = SDL_GetError();
    png_image_free(&image);
    return nullptr;
  }
  // Eight-bit channels: the row stride in components is the pitch in bytes.
  if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
    error = image.message;
    png_image_free(&image);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace engine
