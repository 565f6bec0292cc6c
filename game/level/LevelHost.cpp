/*
 * Runs one level at a time: opening builds a node from the template, hands the script its host and
 * starts it, and closing takes down the pop-ups before the level. Pop-ups are built on first
 * request, kept by name in m_popDic and reused until they are cleared, while m_openedPop lists the
 * open ones and decides whether the tap catcher is on.
 */
#include "game/level/LevelHost.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/assets/AssetBundleManager.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelTemplates.h"
#include "game/level/PopBase.h"

namespace game {

LevelBase* LevelHost::Open(int levelIndex) {
  // The old level goes even if the new one then cannot be made, so a failed open leaves this host
  // without a level.
  Close();
  const auto levelTemplate = LoadLevelTemplate(levelIndex);
  engine::Node* root = m_display.levelRoot.Get();
  // The level's own animations are the playing ones made from here on.
  m_levelTweenSerial = engine::TweenManager::Instance().NextSerial();
  engine::Node* node = levelTemplate && root ? levelTemplate->Instantiate(root) : nullptr;
  LevelBase* level = node ? node->GetComponent<LevelBase>() : nullptr;
  if (!level) {
    engine::Log::Error("LevelHost: level " + LevelTemplateName(levelIndex) +
                       " cannot be made: its template is missing or has no level script");
    if (node) node->Destroy();
    return nullptr;
  }
  m_levelNow = level;
  m_levelIndex = levelIndex;
  // Set before Init and OnOpen, so code they run can already find this host and its level.
  s_running = this;
  level->SetHost(this);
  level->Init();
  level->OnOpen();
  // Comes after OnOpen so that animations Init and OnOpen start on the node are completed too.
  engine::CompleteTweensOf(node);
  return level;
}

void LevelHost::Close() {
  LevelBase* level = m_levelNow.Get();
  if (!level) return;
  // m_levelNow is still set here, so a pop-up's OnClose can still reach the level.
  ClearPop();
  level->OnClose();
  level->GetNode()->Destroy();
  m_levelNow = nullptr;
  if (s_running == this) s_running = nullptr;
}

LevelBase* LevelHost::LevelNow() const { return m_levelNow.Get(); }

void LevelHost::EarnAchievement(int index, const std::string& keyName) const {
  if (m_display.earnAchievement) m_display.earnAchievement(index, keyName);
}

PopBase* LevelHost::OpenPop(const std::string& popName) {
  PopBase* pop = GetPop(popName);
  if (!pop) {
    const auto popTemplate =
        AssetBundleManager::Instance()->LoadAsset<engine::Template>(AssetBundleNames::prefabs, popName);
    engine::Node* root = m_display.popRoot.Get();
    engine::Node* node = popTemplate && root ? popTemplate->Instantiate(root) : nullptr;
    pop = node ? node->GetComponent<PopBase>() : nullptr;
    if (!pop) {
      engine::Log::Error("LevelHost: pop-up " + popName + " cannot be made: its template is missing or has no pop-up");
      if (node) node->Destroy();
      return nullptr;
    }
    m_popDic[popName] = pop;
    pop->SetHost(this);
    pop->Init();
  }
  // Loops over a copy because ClosePop erases from m_openedPop. With A open, opening B closes A,
  // which empties the list and turns the catcher off; B then joins the list and turns it on again.
  for (const std::string& open : std::vector<std::string>(m_openedPop)) ClosePop(open);
  pop->OnOpen();
  // ClosePop skips an inactive pop-up and leaves its name listed, so the name is erased here to
  // keep it from standing twice.
  std::erase(m_openedPop, popName);
  m_openedPop.push_back(popName);
  SetPopCatcher(true);
  return pop;
}

PopBase* LevelHost::GetPop(const std::string& popName) const {
  auto it = m_popDic.find(popName);
  return it != m_popDic.end() ? it->second.Get() : nullptr;
}

void LevelHost::ClosePop(const std::string& popName) {
  PopBase* pop = GetPop(popName);
  if (!pop || !pop->GetNode()->ActiveSelf()) return;
  pop->OnClose();
  std::erase(m_openedPop, popName);
  if (m_openedPop.empty()) SetPopCatcher(false);
}

void LevelHost::ClearPop() {
  // Closed pop-ups are destroyed too, but OnClose runs only for those still active.
  for (auto& [name, handle] : m_popDic) {
    PopBase* pop = handle.Get();
    if (!pop) continue;
    if (pop->GetNode()->ActiveSelf()) pop->OnClose();
    pop->GetNode()->Destroy();
  }
  m_popDic.clear();
  m_openedPop.clear();
  SetPopCatcher(false);
}

void LevelHost::HidePopCatcher() const {
  if (engine::Image* catcher = m_display.popCloseTrigger.Get(); catcher && catcher->Enabled())
    catcher->SetEnabled(false);
}

void LevelHost::SetPopCatcher(bool on) const {
  if (engine::Image* catcher = m_display.popCloseTrigger.Get()) catcher->SetEnabled(on);
}

}  // namespace game
