#pragma once
// Merges the TSV rows of one table from every folder that contributes to it
// (the shared folder first, then the levels in order) and rejects keys that
// appear twice, naming both places.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/DataTable.h"
#include "tools/pack/Diagnostics.h"
#include "tools/pack/Tsv.h"

namespace pack {

struct TableRowSource {
  std::filesystem::path file;
  int line = 0;
};

struct Table {
  std::string name;  // "Language", "Items"
  std::vector<engine::TableRow> rows;
  std::vector<TableRowSource> sources;               // parallel to rows
  std::map<std::string, size_t, std::less<>> index;  // key -> row
  const engine::TableRow* Find(std::string_view key) const;
};

// files: every TSV of this table, in merge order.
Table MergeTable(std::string name, const std::vector<std::filesystem::path>& files, Diagnostics& diagnostics);

// The text asset name of a table: "GameData_" + table name.
std::string TableAssetName(std::string_view tableName);

}  // namespace pack
