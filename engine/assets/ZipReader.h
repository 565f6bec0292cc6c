#pragma once
// Read access to a zip archive (a file or bytes in memory) that trusts
// nothing inside it: entry sizes are capped and checked against what was
// actually read, and every failure is reported as text, never thrown.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace engine {

class ZipReader {
 public:
  // Entries larger than this are refused (no bundle asset comes near it).
  static constexpr uint64_t kMaxEntryBytes = 256ull << 20;

  static std::unique_ptr<ZipReader> OpenFile(const std::filesystem::path& path, std::string& error);
  // The bytes are copied, so the caller's buffer may go away.
  static std::unique_ptr<ZipReader> OpenMemory(std::vector<uint8_t> bytes, std::string& error);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  uint64_t EntryCount() const;
  // Empty for entries whose name cannot be read.
  std::string EntryName(uint64_t index) const;
  bool Read(uint64_t index, std::vector<uint8_t>& out, std::string& error) const;

 private:
  ZipReader(struct zip* archive, std::vector<uint8_t> memory);
  struct zip* m_archive;
  std::vector<uint8_t> m_memory;  // backs archives opened from memory
};

}  // namespace engine
