#pragma once
// Keeps what slow steps made (rasterised sprites, synthesised sounds) under
// the out folder, keyed by a digest of everything that went in: the source
// bytes, the parts it may draw from, and the packer binary itself (a new
// rasteriser makes new pictures). Entries not used by a run are removed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pack {

class ProductCache {
 public:
  ProductCache(std::filesystem::path folder, std::string salt);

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
  std::string m_salt;
  std::set<std::string> m_used;
  int m_hits = 0, m_misses = 0;
};

// Identifies the running packer build, so a rebuilt packer remakes its products.
std::string ExecutableDigest();

}  // namespace pack
