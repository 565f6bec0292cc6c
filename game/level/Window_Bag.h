#pragma once
// The bag: the inventory strip at the bottom of the screen while a level
// runs. Items enter it from operation areas and level scripts, mostly with a
// short flight of their picture into their slot; the player selects an item
// by tapping it or drags it onto the scene; items combine by the running
// level's rules as they enter. Slots and flight pictures are pooled: nothing
// is destroyed during play.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/BagItem.h"
#include "game/level/ItemInfo.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelHost;

class Window_Bag : public WindowBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  // Empties the bag and slides it in.
  void OnOpen() override;
  // The selection and the drag follow the finger's release and position.
  void Update() override;

  // Adds an item; with isFloat its picture flies in from itemPos (a world
  // position; the zero vector means the finger's position).
  void GetItem(const std::string& itemName, bool isFloat = false, engine::Vec3 itemPos = {});
  // Removes the first slot holding itemName, if any.
  void DeleteItem(const std::string& itemName);
  bool HasItem(const std::string& itemName) const;
  // A slot is selected (or dragged) and holds itemName.
  bool IsSelect(const std::string& itemName) const;
  // A tap on a slot: selects it, or deselects it when it was selected.
  void SelectItem(BagItem* item);
  void UnSelectItem();
  void DragStart(BagItem* item);
  void DragEnd();
  // Applies the running level's combination rules after itemName entered the bag.
  void Combination(const std::string& itemName);
  void ClearBag();

  void SetCaption(const std::string& text);
  // The running level hands over its host (its pop-ups, its combination rules).
  void SetHost(LevelHost* host) { m_Host = host; }
  // A slot gives its item back (BagItem::Clear).
  void ReturnSlot(BagItem* item);

  // --- set in the template ---
  engine::Handle<engine::Text> m_BagText;          // the caption
  engine::Handle<engine::Node> m_ContentTrans;     // lays the slots out in sibling order
  engine::Handle<engine::Node> m_BagItemTemplate;  // an inactive slot, copied for every new slot

  // --- read-only: written by the bag alone ---
  engine::Handle<BagItem> m_SelectedItem;                 // during a drag: the dragged slot
  std::vector<engine::Handle<BagItem>> m_BusyItems;       // in the order the items came
  std::vector<engine::Handle<BagItem>> m_FreeItems;       // a stack of hidden slots
  std::vector<engine::Handle<engine::Image>> m_Floating;  // a stack of hidden flight pictures
  engine::Handle<engine::Image> m_DragFloating;           // the picture under the finger during a drag
  bool m_IsDraged = false;                                // a drag began during the current press
  bool m_IsDragItemNow = false;                           // an item is being dragged now
  engine::Tweener m_OpenTweener;
  LevelHost* m_Host = nullptr;  // of the running level; handed over by the level

  static constexpr float kSlideInFromY = -1000;
  static constexpr float kSlideInSeconds = 0.5f;
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kFloatingSize = 100;
  static constexpr engine::Vec2 kDragOffset{-30, 30};  // up and left of the finger

 private:
  BagItem* TakeSlot();
  void Floating(BagItem* item, engine::Vec3 itemPos);
  engine::Image* AddFloating(const ItemInfo& info);
  void ReturnFloating(engine::Image* picture);
  void OpenBagPop(const ItemInfo& info);
  void CloseBagPop(const ItemInfo& info);
  void Deselect();
  static engine::Vec3 PointerWorldPosition();
};

}  // namespace game
