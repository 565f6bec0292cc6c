/*
 * Joins the rows of several TSV files into one table with a lookup by key. ParseTsv turns each
 * file into rows, and MergeTable appends them in file order while filling the index, which stores
 * row numbers and not pointers because the row vector moves as it grows.
 */
#include "tools/pack/Tables.h"

#include "tools/pack/FileIo.h"

namespace pack {

// The pointer leads into rows, so it holds only until rows changes.
const engine::TableRow* Table::Find(std::string_view key) const {
  auto it = index.find(key);
  return it == index.end() ? nullptr : &rows[it->second];
}

Table MergeTable(std::string name, const std::vector<std::filesystem::path>& files, Diagnostics& diagnostics) {
  Table table;
  table.name = std::move(name);
  for (const auto& file : files) {
    std::string text;
    if (!ReadTextFile(file, text)) {
      diagnostics.Error(file, 0, "cannot be read");
      continue;
    }
    for (auto& row : ParseTsv(text, file, diagnostics)) {
      // The index takes the number the row is about to get. A duplicate is dropped and the first
      // row stays.
      auto [it, added] = table.index.emplace(row.cells[0], table.rows.size());
      if (!added) {
        const TableRowSource& first = table.sources[it->second];
        diagnostics.Error(file, row.line,
                          "duplicate key \"" + row.cells[0] + "\" in table " + table.name + " (first at " +
                              first.file.string() + ":" + std::to_string(first.line) + ")");
        continue;
      }
      // Both vectors grow together, because the duplicate message looks up sources by row number.
      table.rows.push_back(std::move(row.cells));
      table.sources.push_back({file, row.line});
    }
  }
  return table;
}

std::string TableAssetName(std::string_view tableName) { return "GameData_" + std::string(tableName); }

}  // namespace pack
