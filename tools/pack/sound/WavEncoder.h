#pragma once
// 16-bit PCM WAV encoding of rendered samples.
#include <cstdint>
#include <vector>

#include "tools/pack/sound/Synthesiser.h"

namespace pack {

std::vector<uint8_t> EncodeWav(const RenderedSound& sound);

}  // namespace pack
