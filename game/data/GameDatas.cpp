/*
 * Turns a table's name into rows: Load builds the asset name, fetches the text and passes it to
 * Parse, which moves each parsed row into a GameData. A missing asset gives a table without rows,
 * so callers can loop over the result unchecked.
 */
#include "game/data/GameDatas.h"

#include "engine/assets/DataTable.h"
#include "engine/core/Log.h"
#include "game/assets/AssetBundleManager.h"

namespace game {

std::string_view DataFileName(DataFile file) {
  switch (file) {
    case DataFile::Items: return "Items";
  }
  // Reached only by a value that has no case above.
  return "";
}

GameDatas GameDatas::Parse(std::string_view text, std::string_view source) {
  GameDatas table;
  for (auto& row : engine::ParseDataTable(text, source)) table.Datas.push_back(GameData{std::move(row)});
  return table;
}

GameDatas GameDatas::Load(std::string_view tableName) {
  const std::string assetName = "GameData_" + std::string(tableName);
  auto asset = AssetBundleManager::Instance()->LoadAsset<engine::TextAsset>(AssetBundleNames::gamedatas, assetName);
  if (!asset) {
    engine::Log::Error("Table " + assetName + " is missing; it reads as empty");
    return {};
  }
  return Parse(asset->text, assetName);
}

}  // namespace game
