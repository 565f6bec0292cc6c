/*
 * Builds an item from its table row, where column 1 names the picture and column 2 gives the type.
 * Columns that are absent leave the defaults, so a row with only its key is a Normal item without
 * a picture.
 */
#include "game/level/ItemInfo.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/assets/AssetBundleManager.h"
#include "game/data/Extension.h"
#include "game/data/GameDataManager.h"

namespace game {

ItemInfo ItemInfo::FromTable(const std::string& itemName) {
  ItemInfo info;
  info.m_ItemName = itemName;
  const std::vector<std::string>& row = GameDataManager::GetData(DataFile::Items, itemName);
  if (row.empty()) {
    engine::Log::Error("Item " + itemName + " is not in the item table");
    return info;
  }
  if (row.size() > 1 && !row[1].empty())
    info.m_Sprite = AssetBundleManager::Instance()->LoadAsset<engine::Sprite>(AssetBundleNames::textures, row[1]);
  // Only 1 makes a BagPop item; a 2 stays Normal.
  if (row.size() > 2 && Extension::ToInt(row[2]) == static_cast<int>(ItemType::BagPop))
    info.m_ItemType = ItemType::BagPop;
  return info;
}

}  // namespace game
