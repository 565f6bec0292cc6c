/*
 * Reads whole files into a string or byte vector and replaces files through a temporary sibling.
 * Failures come back only as false, so callers word their own messages.
 */
#include "tools/pack/FileIo.h"

#include <fstream>

namespace pack {

namespace {

// Reads the whole file in one go (a character at a time is slow in sanitizer builds).
template <class Buffer>
bool ReadWhole(const std::filesystem::path& file, Buffer& out) {
  // Opening at the end makes tellg return the file size, so the buffer is sized once before the
  // read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size)) || size == 0;
}

}  // namespace

bool ReadTextFile(const std::filesystem::path& file, std::string& text) { return ReadWhole(file, text); }

bool ReadBinaryFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes) { return ReadWhole(file, bytes); }

// The inner block closes the stream before the rename. The temporary name is fixed, so two writers
// must not target the same file at once.
bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace pack
