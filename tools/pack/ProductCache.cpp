#include "tools/pack/ProductCache.h"

#include "engine/assets/Sha256.h"
#include "tools/pack/FileIo.h"

namespace pack {

ProductCache::ProductCache(std::filesystem::path folder, std::string salt)
    : m_folder(std::move(folder)), m_salt(std::move(salt)) {
  std::error_code ec;
  std::filesystem::create_directories(m_folder, ec);
}

std::string ProductCache::Key(std::string_view kind, const std::vector<uint8_t>& input,
                              const std::string& extra) const {
  engine::Sha256 hash;
  const std::string header = m_salt + '\0' + std::string(kind) + '\0' + extra + '\0';
  hash.Add({reinterpret_cast<const uint8_t*>(header.data()), header.size()});
  hash.Add(input);
  return engine::Sha256::Hex(hash.Finish());
}

bool ProductCache::Get(const std::string& key, std::vector<uint8_t>& product, std::string& error, const Make& make) {
  m_used.insert(key);
  const std::filesystem::path file = m_folder / key;
  if (ReadBinaryFile(file, product) && !product.empty()) {
    ++m_hits;
    return true;
  }
  ++m_misses;
  product.clear();
  if (!make(product, error)) return false;
  // A cache that cannot be written only costs time on the next run.
  WriteFileAtomically(file, product.data(), product.size());
  return true;
}

void ProductCache::Prune() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec))
    if (!m_used.contains(entry.path().filename().string())) std::filesystem::remove(entry.path(), ec);
}

std::string ExecutableDigest() {
  // Size and time stamp stand in for the bytes: any rebuild changes them, and
  // hashing a debug build of the packer would cost more than the packing.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "unknown";
  const auto size = std::filesystem::file_size(self, ec);
  const auto stamp = std::filesystem::last_write_time(self, ec).time_since_epoch().count();
  return self.string() + ":" + std::to_string(size) + ":" + std::to_string(stamp);
}

}  // namespace pack
