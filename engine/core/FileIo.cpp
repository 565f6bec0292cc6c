#include "engine/core/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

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
  // Closes now and reports whether the close itself succeeded (a deferred
  // write error of some file systems shows only here).
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

std::string Reason(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

ReadOutcome ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  ReadOutcome out;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) {
    out.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    out.error = Reason(errno);
    return out;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    out.error = Reason(errno);
    return out;
  }
  if (S_ISDIR(info.st_mode)) {
    out.error = Reason(EISDIR);
    return out;
  }
  if (!S_ISREG(info.st_mode)) {
    out.error = "not a regular file";
    return out;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    out.status = ReadStatus::TooLarge;
    out.error = std::to_string(info.st_size) + " bytes, more than " + std::to_string(maxBytes);
    return out;
  }
  // The size is a hint: the file may grow while it is read, but never past the cap.
  out.bytes.resize(static_cast<size_t>(info.st_size));
  size_t have = 0;
  for (;;) {
    if (have == out.bytes.size()) {
      if (out.bytes.size() > maxBytes) {
        out.status = ReadStatus::TooLarge;
        out.error = "more than " + std::to_string(maxBytes) + " bytes";
        out.bytes.clear();
        return out;
      }
      out.bytes.resize(std::min(maxBytes + 1, out.bytes.size() + 4096));
    }
    const ssize_t n = ::read(file.Get(), out.bytes.data() + have, out.bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.error = Reason(errno);
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  out.bytes.resize(have);
  out.status = ReadStatus::Ok;
  return out;
}

bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  const std::filesystem::path temp = path.string() + ".tmp";
  auto fail = [&](const char* operation, const std::filesystem::path& what) {
    error = std::string(operation) + " " + what.string() + " failed: " + Reason(errno);
    return false;
  };
  // A temp file left by a run that was killed, or a link planted in its place,
  // is removed rather than opened; O_EXCL then refuses anything that appears
  // in between, and O_NOFOLLOW refuses a link outright.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM)
    return fail("removing the stale", temp);
  Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.Get() < 0) return fail("creating", temp);
  auto failAndRemove = [&](const char* operation, const std::filesystem::path& what) {
    fail(operation, what);
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return false;
  };
  if (!WriteAll(file.Get(), bytes)) return failAndRemove("writing", temp);
  if (::fsync(file.Get()) != 0) return failAndRemove("flushing", temp);
  if (!file.Close()) return failAndRemove("closing", temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) return failAndRemove("replacing", path);
  // The rename is durable only once the folder's entry is on disk too.
  const std::filesystem::path folder = path.parent_path();
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) return fail("flushing the folder of", path);
  return true;
}

}  // namespace engine
