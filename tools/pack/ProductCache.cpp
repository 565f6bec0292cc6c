/*
 * Implements the store of finished products: one file per product, named by its digest key. A
 * caller builds the key with Key, then hands it to Get along with a maker that runs only on a
 * miss. Get also records each key it is asked for, and Prune deletes files by that record, so
 * Prune belongs after the last Get of a run.
 */
#include "tools/pack/ProductCache.h"

#include "engine/assets/Sha256.h"
#include "tools/pack/FileIo.h"
#include "tools/pack/ProductVersions.h"  // generated

namespace pack {

ProductCache::ProductCache(std::filesystem::path folder, std::map<std::string, std::string, std::less<>> versions)
    : m_folder(std::move(folder)), m_versions(std::move(versions)) {
  // The error is dropped on purpose: without the folder every read misses and the products are
  // simply made again.
  std::error_code ec;
  std::filesystem::create_directories(m_folder, ec);
}

std::string ProductCache::Key(std::string_view kind, const std::vector<uint8_t>& input,
                              const std::string& extra) const {
  engine::Sha256 hash;
  const auto version = m_versions.find(kind);
  const std::string maker = version == m_versions.end() ? "" : version->second;
  // The zero bytes keep the parts apart, so kind "ab" with extra "c" cannot hash like kind "a"
  // with extra "bc".
  const std::string header = maker + '\0' + std::string(kind) + '\0' + extra + '\0';
  hash.Add({reinterpret_cast<const uint8_t*>(header.data()), header.size()});
  hash.Add(input);
  return engine::Sha256::Hex(hash.Finish());
}

bool ProductCache::Get(const std::string& key, std::vector<uint8_t>& product, std::string& error, const Make& make) {
  // Recorded before the read, so that a product made on a miss survives Prune as well.
  m_used.insert(key);
  const std::filesystem::path file = m_folder / key;
  // An empty file counts as a miss, so a product of zero bytes is made again each run.
  if (ReadBinaryFile(file, product) && !product.empty()) {
    ++m_hits;
    return true;
  }
  ++m_misses;
  // The maker starts from an empty buffer, whatever the failed read left in it.
  product.clear();
  if (!make(product, error)) return false;
  // A cache that cannot be written only costs time on the next run.
  WriteFileAtomically(file, product.data(), product.size());
  return true;
}

void ProductCache::Prune() {
  std::error_code ec;
  // Anything in the folder whose name is not a used key goes, so nothing else may be kept there.
  for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec))
    if (!m_used.contains(entry.path().filename().string())) std::filesystem::remove(entry.path(), ec);
}

// The names on the left must match the kind passed to Key, or the version never reaches the
// digest.
std::map<std::string, std::string, std::less<>> MakerVersions() {
  // Pose pictures are drawn and encoded by the rasteriser too.
  return {{"sprite", kRasteriserVersion},
          {"pose", kRasteriserVersion},
          {"sound", kSynthesiserVersion},
          {"font", kFontSubsetterVersion}};
}

}  // namespace pack
