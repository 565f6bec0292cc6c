#pragma once
// Decodes a PNG straight into the 32-bit ARGB pixels the renderers take:
// loading it in its own format and converting would hold two copies of a
// picture (a palette picture and its full-colour one) and copy it once more.
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

// The surface (caller frees), or nullptr with the reason in error.
SDL_Surface* DecodePng(const uint8_t* bytes, size_t size, std::string& error);
// Into w x h pixels at pixels, pitch bytes a row (a texture's own memory);
// false with the reason when the PNG cannot be read or is not that size.
bool DecodePngInto(const uint8_t* bytes, size_t size, void* pixels, int pitch, int w, int h, std::string& error);
// Whether every one of w x h 32-bit pixels has full alpha (all of alphaMask set).
bool EveryPixelOpaque(const void* pixels, int pitch, int w, int h, uint32_t alphaMask = 0xFF000000u);

}  // namespace engine
