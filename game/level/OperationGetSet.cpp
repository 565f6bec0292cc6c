/*
 * Turns a tap on an area, or a bag item dropped on it, into a level operation. Click and exit
 * events both go to Handle, which checks the item the area asks for, then switches graphics and
 * nodes, updates the bag and reports to the level. When Handle refuses, PassEvent offers the same
 * event to the areas underneath until one accepts.
 */
#include "game/level/OperationGetSet.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Raycaster.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelHost.h"
#include "game/level/Window_Bag.h"
#include "game/services/MyUtility.h"
#include "game/services/SoundManager.h"
#include "game/ui/WindowManager.h"

namespace game {

namespace {

void SetAlpha(const std::vector<engine::Handle<engine::Graphic>>& graphics, float alpha) {
  for (const auto& graphic : graphics)
    if (graphic) graphic->SetAlpha(alpha);
}
void SetTouchable(const std::vector<engine::Handle<engine::Graphic>>& graphics, bool touchable) {
  for (const auto& graphic : graphics)
    if (graphic) graphic->SetRaycastTarget(touchable);
}
void SetShown(const std::vector<engine::Handle<engine::Node>>& nodes, bool shown) {
  for (const auto& node : nodes)
    if (node) node->SetActive(shown);
}

// The finger has just been lifted: touch 0 reads Ended in the frame of its release.
bool FingerJustLifted() {
  return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

}  // namespace

const engine::TypeInfo& OperationGetSet::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<OperationGetSet>("OperationGetSet")
                                         .Field("m_OperationName", &OperationGetSet::m_OperationName)
                                         .Field("m_SetpNow", &OperationGetSet::m_SetpNow)
                                         .Field("m_SelectItemName", &OperationGetSet::m_SelectItemName)
                                         .Field("m_Parameters", &OperationGetSet::m_Parameters)
                                         .Field("m_GetItemNames", &OperationGetSet::m_GetItemNames)
                                         .Field("m_DeleteItemNames", &OperationGetSet::m_DeleteItemNames)
                                         .Field("m_InVisiable", &OperationGetSet::m_InVisiable)
                                         .Field("m_Visiable", &OperationGetSet::m_Visiable)
                                         .Field("m_Raycast", &OperationGetSet::m_Raycast)
                                         .Field("m_InRaycast", &OperationGetSet::m_InRaycast)
                                         .Field("m_Active", &OperationGetSet::m_Active)
                                         .Field("m_InActive", &OperationGetSet::m_InActive)
                                         .Build();
  return t;
}

void OperationGetSet::OnPointerClick(const engine::PointerEventData& e) {
  if (!Handle(e, false)) PassEvent(e, false);
}

void OperationGetSet::OnPointerExit(const engine::PointerEventData& e) {
  const Window_Bag* bag = WindowManager::Instance()->GetWindow<Window_Bag>(WindowName::Window_Bag);
  // The pointer also leaves an area in plain moves, so an exit counts as a drop only while a bag
  // item is being dragged and the finger has just lifted.
  if (!bag || !bag->m_IsDragItemNow || !FingerJustLifted()) return;
  if (!Handle(e, true)) PassEvent(e, true);
}

bool OperationGetSet::Handle(const engine::PointerEventData&, bool isDrag) {
  WindowManager* windows = WindowManager::Instance();
  Window_Bag* bag = windows->GetWindow<Window_Bag>(WindowName::Window_Bag);
  // An area that names no item takes taps and refuses drops. One that names an item, say Key,
  // takes either, but only while the bag has Key selected; with no bag window it refuses both.
  const bool accepted = m_SelectItemName.empty() ? !isDrag : bag && bag->IsSelect(m_SelectItemName);
  if (!accepted) return false;

  // The order of these calls settles entries that stand in both lists of a pair: such a graphic
  // ends up visible but not touchable, and such a node ends up inactive.
  SetAlpha(m_InVisiable, 0);
  SetAlpha(m_Visiable, 1);
  SetTouchable(m_Raycast, true);
  SetTouchable(m_InRaycast, false);
  SetShown(m_Active, true);
  SetShown(m_InActive, false);
  // The bag is updated before the level hears of the operation, so the level's handler runs after
  // these calls.
  if (bag) {
    for (const std::string& name : m_GetItemNames) bag->GetItem(name, true, {});
    for (const std::string& name : m_DeleteItemNames) bag->DeleteItem(name);
  }
  if (LevelBase* level = OwningLevel()) {
    level->Operation(m_OperationName, m_Parameters);
    // A value of -1 means the area completes no step. The step is marked after Operation, so the
    // handler runs before this area's step counts as done.
    if (m_SetpNow != -1) level->SetStepNow(m_SetpNow);
  }
  MyUtility::Shake(0);
  SoundManager::Instance()->PlayEffect(SoundName::effect_gameclick, 1, false);
  return true;
}

LevelBase* OperationGetSet::OwningLevel() const {
  // The climb starts at the area's own node, so the nearest level script above it wins.
  for (engine::Node* node = GetNode(); node; node = node->Parent())
    if (LevelBase* level = node->GetComponent<LevelBase>()) return level;
  // An area on an in-level pop-up sits outside the level node.
  const LevelHost* host = LevelHost::Running();
  return host ? host->LevelNow() : nullptr;
}

// Calls Handle and not the event methods, so a refusal further down does not start another pass.
// If the hits are this area, B and C, and B refuses, C is asked next; once one accepts, those
// below it are not asked.
void OperationGetSet::PassEvent(const engine::PointerEventData& e, bool isDrag) {
  const std::vector<engine::Node*> hits = engine::RaycastAll(e.position);
  // The topmost hit is the refusing area (or a graphic of it); it has had its say.
  for (size_t i = 1; i < hits.size(); ++i) {
    OperationGetSet* area = hits[i]->GetComponent<OperationGetSet>();
    // When the topmost hit is a graphic on a child node, the area itself can still come up further
    // down, so it is also skipped by identity.
    if (area && area != this && area->Handle(e, isDrag)) return;
  }
}

}  // namespace game
