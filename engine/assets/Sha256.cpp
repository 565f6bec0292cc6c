/*
 * Wraps nettle's running hash: bytes given over several Add calls hash as one continuous run until
 * Finish, and the static Hex does the whole sequence for a single buffer.
 */
#include "engine/assets/Sha256.h"

namespace engine {

Sha256::Sha256() { sha256_init(&m_context); }

void Sha256::Add(std::span<const uint8_t> bytes) { sha256_update(&m_context, bytes.size(), bytes.data()); }

std::array<uint8_t, 32> Sha256::Finish() {
  static_assert(SHA256_DIGEST_SIZE == 32);
  std::array<uint8_t, 32> digest{};
  sha256_digest(&m_context, digest.size(), digest.data());  // also starts the context afresh
  return digest;
}

std::string Sha256::Hex(const std::array<uint8_t, 32>& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : digest) {
    // High half first: 0xA7 gives 10 and 7, hence "a7".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string Sha256::Hex(std::span<const uint8_t> bytes) {
  Sha256 hash;
  hash.Add(bytes);
  return Hex(hash.Finish());
}

}  // namespace engine
