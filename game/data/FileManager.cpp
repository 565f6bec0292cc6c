#include "game/data/FileManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/FileIo.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "game/data/Base64.h"
#include "game/data/SaveWriter.h"

namespace game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct SaveState {
  std::filesystem::path folder;
  std::set<std::string, std::less<>> failing;  // names whose last write failed
  std::set<std::string, std::less<>> blocked;  // names not to be written in this run
  std::function<void(bool)> listener;
  uint64_t writes = 0;
  std::unique_ptr<SaveWriter> writer;  // started by the first write
  bool reportScheduled = false;        // a frame's end looks for finished writes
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

// On the writer's thread: the folder may not exist yet on a first start.
bool WriteToDisk(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return engine::WriteFileDurably(path, bytes, error);
}

void Report(const SaveWriter::Outcome& outcome) {
  SaveState& s = State();
  ++s.writes;
  const bool wasFailing = s.failing.contains(outcome.name);
  if (!outcome.ok && !wasFailing)
    engine::Log::Error("FileManager: saving " + outcome.name + " fails (" + outcome.error +
                       "); progress is kept in memory only until saving works again");
  if (outcome.ok && wasFailing)
    engine::Log::Info("FileManager: saving " + FileManager::PathOf(outcome.name).string() + " works again");
  Track(outcome.name, outcome.ok);
}

void ReportFinishedWrites();

void ScheduleReport() {
  if (std::exchange(State().reportScheduled, true)) return;
  engine::FrameLoop::Instance().AtEndOfFrame(&ReportFinishedWrites);
}

// At a frame's end: what finished is reported, what is still being written is
// looked at again at the end of the next frame.
void ReportFinishedWrites() {
  SaveState& s = State();
  s.reportScheduled = false;
  if (!s.writer) return;
  bool more = false;
  for (const SaveWriter::Outcome& outcome : s.writer->TakeOutcomes(more)) Report(outcome);
  if (more) ScheduleReport();
}

// False, and nothing handed over, for a name not to be written in this run.
bool HandOver(const std::string& fileName, const std::string& txt) {
  SaveState& s = State();
  if (s.blocked.contains(fileName)) return false;  // said once, when it was blocked
  if (!s.writer) s.writer = std::make_unique<SaveWriter>(&WriteToDisk);
  s.writer->HandOver(fileName, FileManager::PathOf(fileName), std::string(kByteOrderMark) + EncodeBase64(txt));
  return true;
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

void FileManager::WriteFileInBackground(const std::string& fileName, const std::string& txt) {
  if (HandOver(fileName, txt)) ScheduleReport();
}

bool FileManager::WriteFile(const std::string& fileName, const std::string& txt) {
  if (!HandOver(fileName, txt)) return false;
  FinishWrites();
  return !State().failing.contains(fileName);
}

void FileManager::FinishWrites() {
  SaveState& s = State();
  if (!s.writer) return;
  s.writer->Wait();
  bool more = false;
  for (const SaveWriter::Outcome& outcome : s.writer->TakeOutcomes(more)) Report(outcome);
}

std::string FileManager::ReadFile(const std::string& fileName) {
  FinishWrites();  // a read sees every version handed over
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
  FinishWrites();  // a write still on its way would bring the file back
  const std::filesystem::path path = PathOf(fileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (!std::filesystem::remove(path, ec) && ec)
    engine::Log::Error("FileManager: deleting " + path.string() + " failed: " + ec.message());
}

bool FileManager::KeepAside(const std::string& fileName, const std::string& reason) {
  FinishWrites();  // the writer's rename must not land on the name while it moves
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
  FinishWrites();
  SaveState& s = State();
  s.writer.reset();
  s.failing.clear();
  s.blocked.clear();
  s.listener = nullptr;
}

}  // namespace game
