#include "game/data/FileManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "engine/core/FileIo.h"
#include "engine/core/Log.h"
#include "game/data/Base64.h"

namespace game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct SaveState {
  std::filesystem::path folder;
  std::set<std::string, std::less<>> failing;  // names whose last write failed
  std::set<std::string, std::less<>> blocked;  // names not to be written in this run
  std::function<void(bool)> listener;
  uint64_t writes = 0;
};

SaveState& State() {
  static SaveState state;
  return state;
}

// Tells the listener when the whole state flips, whatever file flipped it.
void Track(const std::string& fileName, bool ok, bool blocked = false) {
  SaveState& s = State();
  const bool wasFailing = !s.failing.empty() || !s.blocked.empty();
  if (blocked)
    s.blocked.insert(fileName);
  else if (ok)
    s.failing.erase(fileName);
  else
    s.failing.insert(fileName);
  const bool failing = !s.failing.empty() || !s.blocked.empty();
  if (failing != wasFailing && s.listener) s.listener(!failing);
}

void SyncFolder(const std::filesystem::path& folder) {
  // Best effort: the move aside is already done; only its durability is at stake.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

void FileManager::SetFolder(std::filesystem::path folder) { State().folder = std::move(folder); }
const std::filesystem::path& FileManager::Folder() { return State().folder; }

bool FileManager::WriteFile(const std::string& fileName, const std::string& txt) {
  SaveState& s = State();
  if (s.blocked.contains(fileName)) return false;  // said once, when it was blocked
  ++s.writes;
  const std::filesystem::path path = PathOf(fileName);
  std::error_code ec;
  if (!Folder().empty()) std::filesystem::create_directories(Folder(), ec);

  std::string error;
  const bool ok = engine::WriteFileDurably(path, std::string(kByteOrderMark) + EncodeBase64(txt), error);
  const bool wasFailing = s.failing.contains(fileName);
  if (!ok && !wasFailing)
    engine::Log::Error("FileManager: saving " + fileName + " fails (" + error +
                       "); progress is kept in memory only until saving works again");
  if (ok && wasFailing) engine::Log::Info("FileManager: saving " + path.string() + " works again");
  Track(fileName, ok);
  return ok;
}

std::string FileManager::ReadFile(const std::string& fileName) {
  const std::filesystem::path path = PathOf(fileName);
  engine::ReadOutcome read = engine::ReadRegularFile(path, kMaxFileBytes);
  switch (read.status) {
    case engine::ReadStatus::Missing: return {};
    case engine::ReadStatus::Failed: KeepAside(fileName, "it cannot be read: " + read.error); return {};
    case engine::ReadStatus::TooLarge: KeepAside(fileName, "it is too large: " + read.error); return {};
    case engine::ReadStatus::Ok: break;
  }
  std::string_view text = read.bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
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

bool FileManager::KeepAside(const std::string& fileName, const std::string& reason) {
  const std::filesystem::path path = PathOf(fileName);
  std::error_code ec;
  std::filesystem::path aside = PathOf(fileName + ".corrupt");
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
    aside = PathOf(fileName + ".corrupt." + std::to_string(n));
  // link + unlink where the file system allows it: a plain rename would
  // silently replace a .corrupt file that appeared since the check above.
  bool moved = ::link(path.c_str(), aside.c_str()) == 0;
  if (moved)
    moved = ::unlink(path.c_str()) == 0;
  else if (errno != EEXIST)
    moved = ::rename(path.c_str(), aside.c_str()) == 0;
  if (!moved) {
    engine::Log::Error("Save file " + path.string() + " cannot be used (" + reason + ") and cannot be moved aside (" +
                       std::strerror(errno) + "); starting from defaults, and progress is not saved in this run");
    Track(fileName, false, true);
    return false;
  }
  SyncFolder(Folder());
  engine::Log::Error("Save file " + path.string() + " cannot be used (" + reason + "); kept as " +
                     aside.filename().string() + ", starting from defaults");
  return true;
}

bool FileManager::SavingFails() { return !State().failing.empty() || !State().blocked.empty(); }

void FileManager::SetSavingListener(std::function<void(bool saving)> listener) {
  State().listener = std::move(listener);
}

uint64_t FileManager::WritesDone() { return State().writes; }

void FileManager::Reset() {
  SaveState& s = State();
  s.failing.clear();
  s.blocked.clear();
  s.listener = nullptr;
}

}  // namespace game
