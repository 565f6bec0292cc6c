#pragma once
// Stores a text as one file in the persistent data folder: the UTF-8
// byte-order mark, then the base64 of the text's bytes, nothing else.
//
// Writes replace the file atomically and durably (name.tmp in the same
// folder, fsync, rename over the file, fsync the folder), so a process killed
// at any moment leaves either the old or the new complete file.
#include <filesystem>
#include <string>

namespace game {

class FileManager {
 public:
  // The persistent data folder; set once by the boot before anything is read.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();
  static std::filesystem::path PathOf(const std::string& fileName) { return Folder() / fileName; }

  // False (and one error line) when the file could not be written; the old
  // file, if any, is then untouched.
  static bool WriteFile(const std::string& fileName, const std::string& txt);
  // The decoded text; empty when the file does not exist (nothing logged),
  // cannot be read (one error line) or is empty. A file that is not base64 is
  // moved aside (KeepAside) and reads as empty.
  static std::string ReadFile(const std::string& fileName);
  // Removes the file if it exists; a failure is logged.
  static void DeleteFile(const std::string& fileName);

  // Moves an undecodable file out of the way to name.corrupt (name.corrupt.1,
  // .2, ... when that exists: earlier damage is never overwritten) and logs
  // one error line with the reason.
  static void KeepAside(const std::string& fileName, const std::string& reason);
};

}  // namespace game
