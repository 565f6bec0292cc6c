#pragma once
// Data tables: text assets "GameData_<table>" of bundle gamedatas holding
// {"Datas":[{"Data":["key", ...]}, ...]}. Element 0 of a row is its key.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The data tables, in order; a member's name is its table's name.
enum class DataFile { Items = 0 };
inline constexpr DataFile kAllDataFiles[] = {DataFile::Items};
std::string_view DataFileName(DataFile file);

struct GameData {
  std::vector<std::string> Data;
};

struct GameDatas {
  std::vector<GameData> Datas;

  // Parses a table text; a damaged text logs one line and yields no rows.
  static GameDatas Parse(std::string_view text, std::string_view source);
  // Loads and parses the text asset "GameData_" + tableName from gamedatas;
  // a missing asset logs one line and yields no rows.
  static GameDatas Load(std::string_view tableName);
};

}  // namespace game
