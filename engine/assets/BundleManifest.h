#pragma once
// The manifest bundle: a zip holding "manifest.json", the list of bundles with
// their file sizes and SHA-256 digests. The packer writes it; the game reads
// it once at start.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ManifestEntry {
  std::string name;    // "textures"
  std::string file;    // "textures.bundle"
  uint64_t size = 0;   // bytes
  std::string sha256;  // lower-case hex
  bool operator==(const ManifestEntry&) const = default;
};

class BundleManifest {
 public:
  static constexpr const char* kEntryName = "manifest.json";

  // nullopt and one log line when the file is missing or damaged.
  static std::optional<BundleManifest> Open(const std::filesystem::path& file);
  static std::optional<BundleManifest> Parse(std::string_view json, std::string_view source);
  std::string Serialise() const;  // compact JSON, entries in list order

  std::vector<ManifestEntry> entries;
  const ManifestEntry* Find(std::string_view name) const;
};

}  // namespace engine
