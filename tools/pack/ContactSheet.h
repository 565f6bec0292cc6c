#pragma once
// One PNG showing every sprite on a checkerboard (so transparency shows),
// each scaled into a cell with its name underneath: a sheet to check the
// art by eye.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pack {

bool WriteContactSheet(const std::filesystem::path& file,
                       const std::vector<std::pair<std::string, const std::vector<uint8_t>*>>& sprites,
                       std::string& error);

}  // namespace pack
