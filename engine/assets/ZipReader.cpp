/*
 * Gives read-only access to a zip, from a file or from memory, through libzip. Both open methods
 * create a source, let OpenSource turn it into an archive and hand that to a ZipReader, which owns
 * it from then on. Entries are addressed by index, and failures come back as text in error.
 */
#include "engine/assets/ZipReader.h"

#include <zip.h>

namespace engine {

namespace {

// The text is copied before zip_error_fini, which may free the storage it points to.
std::string ErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

// Takes over the source in either case: a successful open gives it to the archive, a failed one
// leaves it to be freed here.
zip_t* OpenSource(zip_source_t* source, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // ZIP_CHECKCONS cross-checks the central directory with the local headers.
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (!archive) {
    zip_source_free(source);
    error = ErrorText(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  return archive;
}

}  // namespace

ZipReader::ZipReader(zip_t* archive, std::vector<uint8_t> memory) : m_archive(archive), m_memory(std::move(memory)) {}

// The destructor body runs before the members go, so the archive is closed while m_memory still
// holds the bytes it reads from.
ZipReader::~ZipReader() { zip_discard(m_archive); }

std::unique_ptr<ZipReader> ZipReader::OpenFile(const std::filesystem::path& path, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &zipError);
  if (!source) {
    error = ErrorText(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  zip_t* archive = OpenSource(source, error);
  if (!archive) return nullptr;
  return std::unique_ptr<ZipReader>(new ZipReader(archive, {}));
}

std::unique_ptr<ZipReader> ZipReader::OpenMemory(std::vector<uint8_t> bytes, std::string& error) {
  if (bytes.empty()) {
    error = "no bytes";
    return nullptr;
  }
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The vector's heap buffer does not move when the vector itself is moved.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  if (!source) {
    error = ErrorText(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  zip_t* archive = OpenSource(source, error);
  if (!archive) return nullptr;
  return std::unique_ptr<ZipReader>(new ZipReader(archive, std::move(bytes)));
}

uint64_t ZipReader::EntryCount() const {
  const zip_int64_t n = zip_get_num_entries(m_archive, 0);
  return n < 0 ? 0 : static_cast<uint64_t>(n);
}

std::string ZipReader::EntryName(uint64_t index) const {
  const char* name = zip_get_name(m_archive, index, ZIP_FL_ENC_GUESS);
  return name ? std::string(name) : std::string();
}

// The contents of out count only when this returns true.
bool ZipReader::Read(uint64_t index, std::vector<uint8_t>& out, std::string& error) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(m_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    error = "entry has no readable size";
    return false;
  }
  // Tested before the resize below, so a false size in the zip cannot force a huge allocation.
  if (stat.size > kMaxEntryBytes) {
    error = "entry claims " + std::to_string(stat.size) + " bytes, more than allowed";
    return false;
  }
  zip_file_t* file = zip_fopen_index(m_archive, index, 0);
  if (!file) {
    error = zip_strerror(m_archive);
    return false;
  }
  out.resize(stat.size);
  uint64_t got = 0;
  // A read may return less than asked: 10 bytes can arrive as 6 and then 4. An error or an early
  // end leaves got short, which the check after the loop catches.
  while (got < stat.size) {
    const zip_int64_t n = zip_fread(file, out.data() + got, stat.size - got);
    if (n <= 0) break;
    got += static_cast<uint64_t>(n);
  }
  // One more read must hit the end; this also makes libzip verify the CRC.
  uint8_t extra = 0;
  const zip_int64_t tail = got == stat.size ? zip_fread(file, &extra, 1) : -1;
  if (got != stat.size || tail != 0) {
    error = tail > 0 ? "entry is longer than it claims" : std::string(zip_file_strerror(file));
    zip_fclose(file);
    out.clear();
    return false;
  }
  zip_fclose(file);
  return true;
}

}  // namespace engine
