#pragma once
// Whole-file reads and atomic writes for the packer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

bool ReadTextFile(const std::filesystem::path& file, std::string& text);
bool ReadBinaryFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes);
// Writes next to the target and renames over it, so a crash leaves either
// the old file or the new one.
bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size);

}  // namespace pack
