/*
 * Appends a 44-byte RIFF header and then the samples to one byte vector, with numbers in
 * little-endian order. The order of the Put calls is the file layout.
 */
#include "tools/pack/sound/WavEncoder.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> EncodeWav(const RenderedSound& sound) {
  const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, uint16_t(sound.channels));
  PutU32(out, uint32_t(sound.rate));
  PutU32(out, uint32_t(sound.rate * sound.channels * 2));
  PutU16(out, uint16_t(sound.channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float sample : sound.samples) {
    // Clamping first keeps the value within 16 bits; 1 becomes 32767 and -1 becomes -32767.
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    PutU16(out, uint16_t(int16_t(value)));
  }
  return out;
}

}  // namespace pack
