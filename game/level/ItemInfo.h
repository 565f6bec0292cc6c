#pragma once
// One bag item as the item table describes it: its name (also the text id of
// its display name and, for pop-up items, the pop-up's template), its
// picture and its type.
#include <memory>
#include <string>

#include "game/level/ItemType.h"

namespace engine {
class Sprite;
}

namespace game {

struct ItemInfo {
  std::string m_ItemName;
  ItemType m_ItemType = ItemType::Normal;
  std::shared_ptr<engine::Sprite> m_Sprite;

  // Built from the item table's row of itemName. An unknown name logs one
  // error line and gives a Normal item without a picture, so a content slip
  // shows as an empty slot instead of losing the item.
  static ItemInfo FromTable(const std::string& itemName);
};

}  // namespace game
