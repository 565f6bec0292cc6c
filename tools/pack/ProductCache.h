#pragma once
// Keeps what slow steps made (rasterised sprites, synthesised sounds, font
// subsets) under the out folder, keyed by a digest of everything that went
// in: the source bytes, the parts it may draw from, and the version of the
// code that makes that kind of product (a new rasteriser makes new pictures,
// while a change elsewhere in the packer or the engine keeps them all).
// Entries not used by a run are removed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pack {

class ProductCache {
 public:
  // versions: the maker's version for each kind of product ("sprite" -> ...).
  ProductCache(std::filesystem::path folder, std::map<std::string, std::string, std::less<>> versions);

  using Make = std::function<bool(std::vector<uint8_t>& product, std::string& error)>;
  // Returns the cached product for the key, or makes and stores it.
  bool Get(const std::string& key, std::vector<uint8_t>& product, std::string& error, const Make& make);
  // Drops entries that this run did not ask for.
  void Prune();

  std::string Key(std::string_view kind, const std::vector<uint8_t>& input, const std::string& extra) const;
  int Hits() const { return m_hits; }
  int Misses() const { return m_misses; }

 private:
  std::filesystem::path m_folder;
  std::map<std::string, std::string, std::less<>> m_versions;
  std::set<std::string> m_used;
  int m_hits = 0, m_misses = 0;
};

// The versions of the packer's own makers (digests of their code and of the
// libraries they draw with, taken at build time).
std::map<std::string, std::string, std::less<>> MakerVersions();

}  // namespace pack
