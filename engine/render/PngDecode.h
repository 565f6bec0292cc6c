#pragma once
// Decodes a PNG straight into the 32-bit ARGB surface the renderers take:
// loading it in its own format and converting would hold two copies of a
// picture (a palette picture and its full-colour one) and copy it once more.
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

// The surface (caller frees), or nullptr with the reason in error.
SDL_Surface* DecodePng(const uint8_t* bytes, size_t size, std::string& error);

}  // namespace engine
