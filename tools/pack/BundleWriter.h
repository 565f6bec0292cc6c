#pragma once
// Writes a zip deterministically: entries sorted by name, one fixed time
// stamp, fixed attributes, fixed compression level. Packing the same entries
// twice gives the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

struct BundleEntry {
  std::string name;  // "sprites/arrow.png"
  std::vector<uint8_t> bytes;
};

// Already-compressed formats (PNG, OGG) are stored, the rest deflated.
bool WriteBundle(const std::filesystem::path& file, std::vector<BundleEntry> entries, std::string& error);

// A digest of names and bytes, to tell whether a bundle needs rewriting.
std::string DigestEntries(const std::vector<BundleEntry>& entries);

}  // namespace pack
