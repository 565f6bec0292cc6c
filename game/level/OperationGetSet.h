#pragma once
// Turns a scene element of a level into a tappable operation area. What it
// needs (a selected or dropped bag item), what it changes (transparency,
// touchability, shown nodes, bag items, a step) and which named operation of
// the level script it triggers are authored in the level template. A tap, or
// a bag item dropped on it, that the area refuses goes on to the areas
// underneath, topmost first.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Graphic;
}

namespace game {

class LevelBase;

class OperationGetSet : public engine::Component,
                        public engine::PointerClickHandler,
                        public engine::PointerExitHandler {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void OnPointerClick(const engine::PointerEventData& e) override;
  // The release over this area ends a drag of a bag item: that is a drop.
  void OnPointerExit(const engine::PointerEventData& e) override;

  // Runs the area if it accepts the tap (isDrag false) or the drop; returns whether it did.
  bool Handle(const engine::PointerEventData& e, bool isDrag);
  // Offers the event to the areas under this one, topmost first, until one accepts.
  void PassEvent(const engine::PointerEventData& e, bool isDrag);

  // --- set in the template ---
  std::string m_OperationName;
  int m_SetpNow = -1;            // the step this area completes; -1 none
  std::string m_SelectItemName;  // the item that must be selected or dropped; empty: taps only
  std::string m_Parameters;
  std::vector<std::string> m_GetItemNames;
  std::vector<std::string> m_DeleteItemNames;
  std::vector<engine::Handle<engine::Graphic>> m_InVisiable;
  std::vector<engine::Handle<engine::Graphic>> m_Visiable;
  std::vector<engine::Handle<engine::Graphic>> m_Raycast;
  std::vector<engine::Handle<engine::Graphic>> m_InRaycast;
  std::vector<engine::Handle<engine::Node>> m_Active;
  std::vector<engine::Handle<engine::Node>> m_InActive;

 private:
  // The level the area belongs to: the nearest level script above it.
  LevelBase* OwningLevel() const;
};

}  // namespace game
