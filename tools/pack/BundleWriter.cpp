/*
 * Turns a list of named byte buffers into a zip file and computes a digest over the same kind of
 * list. Writing sorts the entries, hands each buffer to libzip with fixed metadata, and lets
 * zip_close produce a temporary file that is then renamed over the target. The digest also sorts
 * by name, so for distinct names neither result depends on the order the caller used.
 */
#include "tools/pack/BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "engine/assets/Sha256.h"
#include "tools/pack/FileIo.h"

namespace pack {

namespace {

// 2020-01-01 00:00:00 UTC. libzip turns it into DOS time through the local
// time zone, so the zone is pinned to UTC first.
constexpr time_t kFixedTime = 1577836800;
// The Unix mode sits in the upper 16 bits of a zip entry's external attributes: a regular file,
// rw-r--r--.
constexpr zip_uint32_t kFileAttributes = 0100644u << 16;

// The static initialiser runs once, on the first call. It changes the time zone of the whole
// process, not just of libzip.
void PinTimeZone() {
  static const bool pinned = [] {
    setenv("TZ", "UTC0", 1);
    tzset();
    return true;
  }();
  (void)pinned;
}

bool IsCompressed(const std::string& name) {
  return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".ogg");
}

void SortByName(std::vector<BundleEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
}

// libzip writes no file for an archive without entries, so an empty bundle
// is written by hand: just the end-of-central-directory record.
bool WriteEmptyZip(const std::filesystem::path& file, std::string& error) {
  // The 18 bytes not listed are zero, which gives the record zero entries, a zero-sized directory
  // and no comment.
  const uint8_t endRecord[22] = {'P', 'K', 5, 6};
  if (WriteFileAtomically(file, endRecord, sizeof endRecord)) return true;
  error = "cannot write " + file.string();
  return false;
}

}  // namespace

bool WriteBundle(const std::filesystem::path& file, std::vector<BundleEntry> entries, std::string& error) {
  if (entries.empty()) return WriteEmptyZip(file, error);
  PinTimeZone();
  SortByName(entries);
  const std::filesystem::path temporary = file.string() + ".tmp";
  std::error_code ec;
  std::filesystem::remove(temporary, ec);
  int code = 0;
  zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    error = "cannot create " + temporary.string() + " (libzip error " + std::to_string(code) + ")";
    return false;
  }
  for (const auto& entry : entries) {
    // The buffer stays alive in `entries` until zip_close has written it.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    // A successful add passes ownership of the source to the archive; after a failed one it must
    // be freed here. A repeated entry name fails too, because ZIP_FL_OVERWRITE is not passed.
    const zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      error = "cannot add " + entry.name + ": " + zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, i, IsCompressed(entry.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, i, kFixedTime, 0);
    zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, kFileAttributes);
  }
  // libzip compresses and writes here, not in the loop. A failed close leaves the archive open, so
  // it still has to be discarded.
  if (zip_close(archive) != 0) {
    error = "cannot write " + file.string() + ": " + zip_strerror(archive);
    zip_discard(archive);
    return false;
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot move " + temporary.string() + " into place: " + ec.message();
    return false;
  }
  return true;
}

std::string DigestEntries(const std::vector<BundleEntry>& entries) {
  std::vector<const BundleEntry*> sorted;
  for (const auto& e : entries) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
  engine::Sha256 hash;
  for (const BundleEntry* e : sorted) {
    // The size marks where the bytes end, so content cannot shift between neighbouring entries
    // unnoticed. Entry "a" with 3 bytes feeds "a", NUL, "3", NUL and then those bytes.
    const std::string header = e->name + '\0' + std::to_string(e->bytes.size()) + '\0';
    hash.Add({reinterpret_cast<const uint8_t*>(header.data()), header.size()});
    hash.Add(e->bytes);
  }
  return engine::Sha256::Hex(hash.Finish());
}

}  // namespace pack
