#pragma once
// Stores a text as one file in the persistent data folder: the UTF-8
// byte-order mark, then the base64 of the text's bytes, nothing else.
//
// Writes replace the file atomically and durably (name.tmp in the same
// folder, fsync, rename over the file, fsync the folder), so a process killed
// at any moment leaves either the old or a newer complete file. The disk work
// happens on the save writer's thread (SaveWriter); everything else, the
// failure state, its log lines and its listener, stays on the main thread.
//
// A file that was there but could not be read or decoded is never written
// over: it is moved aside first, and when even that fails the name is not
// written at all in this run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace game {

class FileManager {
 public:
  // A save larger than this is damage, not progress (a real one is a few KiB).
  static constexpr size_t kMaxFileBytes = 8u << 20;

  // The persistent data folder; set once by the boot before anything is read.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();
  static std::filesystem::path PathOf(const std::string& fileName) { return Folder() / fileName; }

  // Makes the file's bytes and hands them to the writer thread; returns at
  // once. A version not yet started when a newer one comes is skipped. What
  // the write leads to is reported on the main thread at the first frame's
  // end after it is done, or by FinishWrites: one error line when writing
  // starts failing, one line when it works again, nothing in between; the
  // old file, if any, is untouched by a write that fails.
  static void WriteFileInBackground(const std::string& fileName, const std::string& txt);
  // WriteFileInBackground, then FinishWrites: false when the file could not be written.
  static bool WriteFile(const std::string& fileName, const std::string& txt);
  // Waits until every file handed over is on disk or has failed, and reports
  // the outcomes. Reading, moving aside and deleting files wait so too.
  static void FinishWrites();
  // The decoded text; empty when the file does not exist (nothing logged) or
  // is empty. A file that cannot be read (not a regular file, a read error,
  // larger than kMaxFileBytes) or is not base64 is moved aside (KeepAside)
  // and reads as empty.
  static std::string ReadFile(const std::string& fileName);
  // Removes the file if it exists; a failure is logged.
  static void DeleteFile(const std::string& fileName);

  // Moves a damaged file out of the way to name.corrupt (name.corrupt.1,
  // .2, ... when that exists: earlier damage is never overwritten) and logs
  // one error line with the reason. When it cannot be moved, the name is
  // written no more in this run (the line says so); false then.
  static bool KeepAside(const std::string& fileName, const std::string& reason);

  // Whether the last write of any file failed (or writing is off for a file
  // that could not be moved aside).
  static bool SavingFails();
  // Hears false when saving starts failing and true when it works again.
  static void SetSavingListener(std::function<void(bool saving)> listener);

  // Durable writes reported since the start of the process (benchmarks,
  // tests); a version the writer skipped is not one.
  static uint64_t WritesDone();

  // Finishes the writes, stops the writer thread and forgets the failure
  // states (a fresh run inside one process: tests, tools).
  static void Reset();
};

}  // namespace game
