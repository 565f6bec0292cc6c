#pragma once
// SHA-256 of bytes, for the bundle manifest and the packer's input cache
// (nettle does the hashing).
#include <nettle/sha2.h>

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
  sha256_ctx m_context;
};

}  // namespace engine
