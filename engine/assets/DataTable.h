#pragma once
// The game's table format, a text asset "GameData_<table>":
//   {"Datas":[{"Data":["key","column 1",...]},...]}
// Rows keep file order; element 0 of a row is its key.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using TableRow = std::vector<std::string>;

// A text that is no table (bad JSON, wrong shape, a row that is not a
// non-empty list of strings) gives one log line naming the source and an
// empty result: a half-read table would hide the damage.
std::vector<TableRow> ParseDataTable(std::string_view json, std::string_view source);
// Compact JSON in the same shape; rows must not be empty.
std::string FormatDataTable(const std::vector<TableRow>& rows);

}  // namespace engine
