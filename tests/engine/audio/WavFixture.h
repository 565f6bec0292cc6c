/*
 * Builds a 44-byte WAV header followed by zero samples, and wraps the result as an AudioClip for
 * audio tests.
 */
#pragma once
// A silent mono 16-bit PCM WAV of the given length, as the packer writes them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::testing {

inline std::vector<uint8_t> SilentWav(double seconds, uint32_t rate = 8000) {
  // Rounds down to whole samples before doubling to bytes: 0.75 s at 8000 Hz gives 6000 samples,
  // or 12000 bytes.
  const uint32_t dataBytes = uint32_t(seconds * rate) * 2;
  std::vector<uint8_t> b;
  auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  text("RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  b.resize(b.size() + dataBytes, 0);
  return b;
}

inline std::shared_ptr<AudioClip> SilentClip(std::string name, double seconds) {
  return AudioClip::FromEncoded(std::move(name), SilentWav(seconds));
}

}  // namespace engine::testing
