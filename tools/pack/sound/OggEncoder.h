#pragma once
// Ogg Vorbis encoding of rendered samples (libvorbisenc), a tenth of the size
// of 16-bit PCM for the game's sounds.
#include <cstdint>
#include <vector>

#include "tools/pack/sound/Synthesiser.h"

namespace pack {

// The same samples always give the same bytes (the stream serial is fixed).
std::vector<uint8_t> EncodeOgg(const RenderedSound& sound);

}  // namespace pack
