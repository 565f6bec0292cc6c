#pragma once
// Tables are authored as TSV: one row per line, cells split at tabs, column 0
// the key. Blank lines and lines starting with '#' (column notes for
// translators) are skipped. "\n" inside a cell stays as the two characters.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/pack/Diagnostics.h"

namespace pack {

struct TsvRow {
  int line = 0;
  std::vector<std::string> cells;
};

// Rows in file order; text that is not UTF-8 or a row without a key is an error.
std::vector<TsvRow> ParseTsv(std::string_view text, const std::filesystem::path& file, Diagnostics& diagnostics);
bool IsValidUtf8(std::string_view text);

}  // namespace pack
