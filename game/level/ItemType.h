#pragma once
// What selecting a bag item does. The values are the item table's column 2.
namespace game {

enum class ItemType {
  Normal = 0,  // selected and used on the scene, or dragged onto it
  BagPop = 1,  // selecting it opens the in-level pop-up named like the item; it cannot be dragged
};

}  // namespace game
