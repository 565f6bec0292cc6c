/*
 * Turns bytes into base64 text and back, three bytes to four characters, with both directions
 * driven by one alphabet string. Decoding gathers six-bit values into a group and emits three
 * bytes whenever it fills. A shorter last group is settled after the loop.
 */
#include "game/data/Base64.h"

#include <array>
#include <cstdint>

namespace game {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  // -1 marks bytes outside the alphabet; 0 would not do, as it is the value of 'A'.
  table.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The casts keep bytes from 0x80 up from sign-extending over their neighbours' bits.
    const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                       static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  // One or two bytes are left, padded with zero bits: "M" (0x4D) gives the values 19 and 16, so
  // "TQ==".
  if (rest > 0) {
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  int filled = 0;   // sextets in the current group
  int padding = 0;  // "=" seen
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      // Padding needs two or three characters before it: "TQ==" passes, "T===" and "TQ===" do not.
      if (filled < 2 || ++padding + filled > 4) return std::nullopt;
      continue;
    }
    const int8_t value = kReverse[static_cast<uint8_t>(c)];
    if (value < 0 || padding > 0) return std::nullopt;  // outside the alphabet, or data after padding
    group = group << 6 | static_cast<uint32_t>(value);
    if (++filled == 4) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>((group >> 8) & 0xFF);
      out += static_cast<char>(group & 0xFF);
      group = 0;
      filled = 0;
    }
  }
  if (filled == 0) return padding == 0 ? std::optional(out) : std::nullopt;
  if (filled + padding != 4) return std::nullopt;  // a group cut short
  // Two characters hold 12 bits, of which the top 8 are data: "TQ" gives 1232, and 1232 >> 4 is
  // 77, "M".
  if (filled == 2) out += static_cast<char>(group >> 4);
  if (filled == 3) {
    out += static_cast<char>(group >> 10);
    out += static_cast<char>((group >> 2) & 0xFF);
  }
  return out;
}

}  // namespace game
