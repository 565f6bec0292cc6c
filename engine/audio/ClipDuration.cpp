/*
 * Works out a clip's length from its container without decoding any samples. EncodedDuration picks
 * the parser by the leading tags; WAV divides the size of the sample data by the byte rate, and
 * Ogg divides the last granule position by the sample rate. A result of 0 means the length is
 * unknown.
 */
#include "engine/audio/ClipDuration.h"

#include <cstring>

namespace engine {
namespace {

uint32_t ReadLE(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
  return v;
}

bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

double WavDuration(const std::vector<uint8_t>& b) {
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = ReadLE(b, at + 4, 4);
    if (Tag(b, at, "fmt ") && at + 16 <= b.size()) byteRate = ReadLE(b, at + 16, 4);
    if (Tag(b, at, "data")) {
      const size_t available = b.size() - (at + 8);
      // A size beyond the end of the buffer is cut to the bytes present. With 352800 bytes at
      // 176400 a second the result is 2 seconds; a data chunk met before any byte rate gives 0.
      return byteRate ? double(std::min<size_t>(size, available)) / byteRate : 0;
    }
    at += 8 + size + (size & 1);
  }
  return 0;
}

// Sample rate from the Vorbis identification header, samples from the
// granule position of the last page.
double OggDuration(const std::vector<uint8_t>& b) {
  uint32_t rate = 0;
  for (size_t at = 0; at + 16 <= b.size(); ++at)
    if (b[at] == 1 && std::memcmp(b.data() + at + 1, "vorbis", 6) == 0) {
      rate = ReadLE(b, at + 12, 4);
      break;
    }
  if (!rate || b.size() < 14) return 0;
  // Searches backwards so that the first match is the last page. It starts 14 bytes from the end,
  // the least that holds the tag, two single-byte fields and the 8-byte granule position.
  for (size_t at = b.size() - 14 + 1; at-- > 0;)
    if (Tag(b, at, "OggS")) {
      const uint64_t granule = uint64_t(ReadLE(b, at + 6, 4)) | (uint64_t(ReadLE(b, at + 10, 4)) << 32);
      return double(granule) / rate;
    }
  return 0;
}

}  // namespace

bool LooksLikeWav(const std::vector<uint8_t>& b) { return Tag(b, 0, "RIFF") && Tag(b, 8, "WAVE"); }
bool LooksLikeOgg(const std::vector<uint8_t>& b) { return Tag(b, 0, "OggS"); }

double EncodedDuration(const std::vector<uint8_t>& bytes) {
  if (LooksLikeWav(bytes)) return WavDuration(bytes);
  if (LooksLikeOgg(bytes)) return OggDuration(bytes);
  return 0;
}

}  // namespace engine
