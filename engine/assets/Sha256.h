#pragma once
// SHA-256 of bytes, for the bundle manifest and the packer's input cache.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class Sha256 {
 public:
  Sha256();
  void Add(std::span<const uint8_t> bytes);
  std::array<uint8_t, 32> Finish();
  // Lower-case hex of the digest of one buffer.
  static std::string Hex(std::span<const uint8_t> bytes);
  static std::string Hex(const std::array<uint8_t, 32>& digest);

 private:
  void Block(const uint8_t* block);
  std::array<uint32_t, 8> m_state;
  std::array<uint8_t, 64> m_buffer{};
  size_t m_buffered = 0;
  uint64_t m_length = 0;
};

}  // namespace engine
