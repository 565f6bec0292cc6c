#pragma once
// Whole-file reads and writes that never throw, never block on a special
// file and never leave half a file behind.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus { Ok, Missing, Failed, TooLarge };

struct ReadOutcome {
  ReadStatus status = ReadStatus::Failed;
  std::string bytes;  // the content when Ok
  std::string error;  // the system's reason when Failed or TooLarge ("Is a directory")
};

// Reads a regular file of at most maxBytes. The file is opened without
// blocking (a FIFO or a device is refused, not waited on) and checked to be a
// regular file before anything is read; a missing file is Missing.
ReadOutcome ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// Replaces path with bytes atomically and durably: path.tmp is created anew
// in the same folder (never through a link, never reusing a file that is
// there: a stale one is removed first), written in full, flushed to disk and
// renamed over path, then the folder is flushed. On failure the old file is
// untouched, no temp file is left, and error says which step failed and why.
bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine
