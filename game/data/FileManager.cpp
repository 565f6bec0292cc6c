#include "game/data/FileManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "game/data/Base64.h"

namespace game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::filesystem::path& FolderSlot() {
  static std::filesystem::path folder;
  return folder;
}

std::string Describe(const char* operation, const std::filesystem::path& path, int error) {
  return std::string("FileManager: ") + operation + " " + path.string() + " failed: " + std::strerror(error) +
         " (errno " + std::to_string(error) + ")";
}

// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  // Closes now and reports whether the close itself succeeded.
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.Get() >= 0 && ::fsync(dir.Get()) == 0;
}

}  // namespace

void FileManager::SetFolder(std::filesystem::path folder) { FolderSlot() = std::move(folder); }
const std::filesystem::path& FileManager::Folder() { return FolderSlot(); }

bool FileManager::WriteFile(const std::string& fileName, const std::string& txt) {
  const std::filesystem::path path = PathOf(fileName);
  const std::filesystem::path temp = PathOf(fileName + ".tmp");
  std::error_code ec;
  if (!Folder().empty()) std::filesystem::create_directories(Folder(), ec);

  const std::string bytes = std::string(kByteOrderMark) + EncodeBase64(txt);
  auto fail = [&](const char* operation, const std::filesystem::path& what) {
    const int error = errno;
    ::unlink(temp.c_str());
    engine::Log::Error(Describe(operation, what, error));
    return false;
  };

  Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.Get() < 0) return fail("creating", temp);
  if (!WriteAll(file.Get(), bytes)) return fail("writing", temp);
  if (::fsync(file.Get()) != 0) return fail("flushing", temp);
  if (!file.Close()) return fail("closing", temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing", path);
  // The rename is durable only once the folder's entry is on disk too.
  if (!SyncFolder(Folder())) {
    engine::Log::Error(Describe("flushing the folder of", path, errno));
    return false;
  }
  return true;
}

std::string FileManager::ReadFile(const std::string& fileName) {
  const std::filesystem::path path = PathOf(fileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    engine::Log::Error(Describe("reading", path, errno));
    return {};
  }
  in.close();
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  std::optional<std::string> decoded = DecodeBase64(text);
  if (!decoded) {
    KeepAside(fileName, "it is not base64");
    return {};
  }
  return std::move(*decoded);
}

void FileManager::DeleteFile(const std::string& fileName) {
  const std::filesystem::path path = PathOf(fileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (!std::filesystem::remove(path, ec) && ec)
    engine::Log::Error("FileManager: deleting " + path.string() + " failed: " + ec.message());
}

void FileManager::KeepAside(const std::string& fileName, const std::string& reason) {
  const std::filesystem::path path = PathOf(fileName);
  std::error_code ec;
  std::filesystem::path aside = PathOf(fileName + ".corrupt");
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = PathOf(fileName + ".corrupt." + std::to_string(n));
  // link + unlink where the file system allows it: a plain rename would
  // silently replace a .corrupt file that appeared since the check above.
  bool moved = ::link(path.c_str(), aside.c_str()) == 0;
  if (moved)
    moved = ::unlink(path.c_str()) == 0;
  else if (errno != EEXIST)
    moved = ::rename(path.c_str(), aside.c_str()) == 0;
  if (!moved) {
    engine::Log::Error("Save file " + path.string() + " cannot be decoded (" + reason +
                       "); moving it aside failed: " + std::strerror(errno) + "; starting from defaults");
    return;
  }
  SyncFolder(Folder());
  engine::Log::Error("Save file " + path.string() + " cannot be decoded (" + reason + "); kept as " +
                     aside.filename().string() + ", starting from defaults");
}

}  // namespace game
