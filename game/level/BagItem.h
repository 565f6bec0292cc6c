#pragma once
// One slot of the bag, made from the bag's slot template. Its first child
// carries the item's icon. A tap selects the slot; a drag that begins on it
// drags its item onto the scene. Slots are pooled by the bag, never destroyed.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "game/level/ItemInfo.h"

namespace engine {
class Image;
}

namespace game {

class Window_Bag;

class BagItem : public engine::Component, public engine::PointerClickHandler, public engine::DragHandler {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init(Window_Bag* bag);
  // Takes the item: the icon shows its picture (hidden or shown by the bag), the slot shows and becomes busy.
  void Refresh(const ItemInfo& info);
  // Empties the slot and returns it to the bag's free slots.
  void Clear();
  void Select();
  void UnSelect();

  void OnPointerClick(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;

  // --- read-only ---
  engine::Handle<engine::Image> m_Icon;
  engine::Handle<engine::Node> m_IconTrans;
  std::optional<ItemInfo> m_Info;  // none while the slot is free
  engine::Handle<Window_Bag> m_WindowBag;
  // Bumped whenever the slot takes or drops an item, so a flight can tell
  // that the slot it flies to has changed hands meanwhile.
  unsigned m_Refill = 0;

  static constexpr float kSelectedScale = 1.75f;
};

}  // namespace game
