#pragma once
// Length in seconds of an encoded WAV or Ogg Vorbis stream, read from its
// headers (0 when it cannot be told). The null backend uses it to know how
// long a voice sounds.
#include <cstdint>
#include <vector>

namespace engine {

double EncodedDuration(const std::vector<uint8_t>& bytes);
bool LooksLikeWav(const std::vector<uint8_t>& bytes);
bool LooksLikeOgg(const std::vector<uint8_t>& bytes);

}  // namespace engine
