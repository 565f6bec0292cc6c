/*
 * Answers questions about the running game by looking its windows up in the WindowManager afresh
 * on each call. A window that is not there gives a null node, an empty list, false or "none"
 * rather than an error. Only LevelWatch keeps state between calls, and it builds on
 * RunningLevelNode.
 */
#include "app/driver/GameProbe.h"

#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/level/BagItem.h"
#include "game/level/LevelBase.h"
#include "game/level/Window_Bag.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace app {

namespace {

// May be null; both callers below test for that.
game::Window_Game* GameWindow() {
  return game::WindowManager::Instance()->GetWindow<game::Window_Game>(game::WindowName::Window_Game);
}

// IsWindowOpen and OpenWindows know only the windows in this table: a name left out of it reads as
// closed. OpenWindows reports in this order.
const game::WindowName kWindows[] = {
    game::WindowName::Window_Game,        game::WindowName::Window_Setting, game::WindowName::Window_Result,
    game::WindowName::Window_CW,          game::WindowName::Window_Bag,     game::WindowName::Window_Hint,
    game::WindowName::Window_Achievement, game::WindowName::Window_Pause,
};

}  // namespace

engine::Node* RunningLevelNode() {
  game::Window_Game* window = GameWindow();
  game::LevelBase* level = window ? window->LevelNow() : nullptr;
  return level ? level->GetNode() : nullptr;
}

engine::Node* PopUpRoot() {
  game::Window_Game* window = GameWindow();
  // The pop-ups' parent is entry 1, so the list needs at least two entries.
  if (!window || window->m_GameRoots.size() < 2) return nullptr;
  return window->m_GameRoots[1].Get();
}

// Unlike BagItems, this also wants the slot active in the hierarchy, so a name that BagItems
// returned can still give nullptr here.
engine::Node* BagSlotOf(const std::string& itemName) {
  auto* bag = game::WindowManager::Instance()->GetWindow<game::Window_Bag>(game::WindowName::Window_Bag);
  if (!bag) return nullptr;
  for (const auto& slot : bag->m_BusyItems)
    if (slot && slot->m_Info && slot->m_Info->m_ItemName == itemName && slot->GetNode()->ActiveInHierarchy())
      return slot->GetNode();
  return nullptr;
}

// An item held by two busy slots is listed twice.
std::vector<std::string> BagItems() {
  std::vector<std::string> items;
  auto* bag = game::WindowManager::Instance()->GetWindow<game::Window_Bag>(game::WindowName::Window_Bag);
  if (!bag) return items;
  for (const auto& slot : bag->m_BusyItems)
    if (slot && slot->m_Info) items.push_back(slot->m_Info->m_ItemName);
  return items;
}

bool IsWindowOpen(const std::string& windowName) {
  for (game::WindowName name : kWindows) {
    if (game::WindowNameText(name) != windowName) continue;
    game::WindowBase* window = game::WindowManager::Instance()->GetWindow(name);
    return window && window->GetNode()->ActiveSelf();
  }
  return false;
}

std::vector<std::string> OpenWindows() {
  std::vector<std::string> open;
  for (game::WindowName name : kWindows)
    if (IsWindowOpen(std::string(game::WindowNameText(name)))) open.emplace_back(game::WindowNameText(name));
  return open;
}

// Reaches the panels through the type registry by field name, so renaming that field makes this
// answer "none".
std::string ResultShown() {
  game::WindowBase* result = game::WindowManager::Instance()->GetWindow(game::WindowName::Window_Result);
  if (!result || !result->GetNode()->ActiveSelf()) return "none";
  // The result panels are indexed 0 failure, 1 success.
  const engine::FieldInfo* panels = result->Type()->FindField("m_FailSuccessGos");
  if (!panels) return "none";
  const engine::Value value = panels->get(result);
  const auto& items = value.Items();
  // Failure is looked at first and wins if both panels are active. A reference that is empty or no
  // longer resolves counts as not shown.
  for (size_t i = 0; i < items.size() && i < 2; ++i) {
    const auto* ref = items[i].Ref();
    auto* node = ref ? static_cast<engine::Node*>(engine::ObjectTable::Resolve(ref->live)) : nullptr;
    if (node && node->ActiveSelf()) return i == 1 ? "success" : "failure";
  }
  return "none";
}

// The default handed to the lookup marks an absent key, which tells it apart from a saved empty
// string: both return an empty string, but found is false only for the absent key.
std::string Saved(const std::string& key, bool* found) {
  static const std::string kMissing = "\x01missing";
  const std::string value = game::GameDataManager::GetSerializeData(game::AppConst::GameGlobalFile, key, kMissing);
  if (found) *found = value != kMissing;
  return value == kMissing ? std::string() : value;
}

// With no level running, only m_running changes; the name, steps and opening time stay those of
// the last level.
void LevelWatch::Sample() {
  engine::Node* node = RunningLevelNode();
  auto* level = node ? node->GetComponent<game::LevelBase>() : nullptr;
  m_running = level != nullptr;
  if (!level) return;
  // Comparing serials rather than names notices the same level being opened again. The opening
  // time is that of the first sample to see the level, so a skipped frame would make it late.
  if (level->CreationSerial() != m_levelSerial) {
    m_levelSerial = level->CreationSerial();
    m_openedAt = engine::Clock::Instance().Time();
    m_name = level->m_LevelName;
  }
  m_steps.clear();
  for (int i = 0; i < level->m_StepMax; ++i)
    if (level->IsStepDone(i)) m_steps.push_back(i);
}

double LevelWatch::LevelTime() const { return m_levelSerial ? engine::Clock::Instance().Time() - m_openedAt : 0; }

}  // namespace app
