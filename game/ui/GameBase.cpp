/*
 * Carries out the shared life cycle of panels. Init fits the marked nodes using the sizes UIRoot
 * has worked out, so the UI root must exist first, and builds the pop-open tween in a paused
 * state. OnOpen activates the panel, brings its labels up to date and restarts that tween; OnClose
 * only deactivates the node, so the tween and the labels are kept for the next opening.
 */
#include "game/ui/GameBase.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// Bound texts write a line break as the two characters backslash and n.
std::string WithLineBreaks(std::string text) {
  // Two characters become one, so the search goes on at the next position, just behind the new
  // line break.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}

}  // namespace

const engine::TypeInfo& GameBase::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<GameBase>("GameBase")
                                         .Field("m_FullScreenSizeTrans", &GameBase::m_FullScreenSizeTrans)
                                         .Field("m_FullScreenScaleTrans", &GameBase::m_FullScreenScaleTrans)
                                         .Field("m_LnaguageTexts", &GameBase::m_LnaguageTexts)
                                         .Field("m_LanguageTextID", &GameBase::m_LanguageTextID)
                                         .Field("m_PopOpen", &GameBase::m_PopOpen)
                                         .Build();
  return t;
}

void GameBase::Init() {
  const UIRoot* root = UIRoot::Instance();
  if (!root && (!m_FullScreenSizeTrans.empty() || !m_FullScreenScaleTrans.empty()))
    engine::Log::Error("GameBase: " + GetNode()->Name() + " is fitted to the screen before the UI root exists");
  if (root) {
    for (const auto& trans : m_FullScreenSizeTrans)
      if (trans) trans->SetSize(root->m_FullScreenSize);
    for (const auto& trans : m_FullScreenScaleTrans)
      if (trans) trans->SetLocalScale({root->m_FullScreenScale.x, root->m_FullScreenScale.y, 0});
  }
  if (!m_PopOpen) return;
  // A child named Root lets the animation scale only part of the panel; without one the whole node
  // is scaled.
  engine::Node* rootTrans = GetNode()->FindChild("Root");
  m_RootTrans = rootTrans ? rootTrans : GetNode();
  m_RootTrans->SetLocalScale({0, 0, 0});
  // The tween must outlive its first run, because OnOpen restarts this same one each time; hence
  // no auto-kill. It waits paused at scale 0 until then.
  m_PopTweener = engine::DoScale(m_RootTrans.Get(), engine::Vec3{1, 1, 1}, kPopOpenSeconds)
                     .SetEase(engine::Ease::OutBack)
                     .SetUpdate(true)
                     .SetAutoKill(false)
                     .Pause();
}

void GameBase::OnOpen() {
  engine::Node* node = GetNode();
  if (!node->ActiveSelf()) node->SetActive(true);
  node->SetAsLastSibling();
  // m_LanguageNow starts at -1, so the first opening fills the labels. Later openings do so only
  // if the language changed while the panel was closed.
  if (m_LanguageNow != LanguageManager::Instance().LanguageNow()) RefreshLanguage();
  if (m_PopOpen) m_PopTweener.Restart();
}

void GameBase::OnClose() {
  engine::Node* node = GetNode();
  if (node->ActiveSelf()) node->SetActive(false);
}

void GameBase::RefreshLanguage() {
  const LanguageManager& language = LanguageManager::Instance();
  if (m_LanguageTextID.size() < m_LnaguageTexts.size())
    engine::Log::Error("GameBase: " + GetNode()->Name() + " binds " + std::to_string(m_LnaguageTexts.size()) +
                       " labels but names only " + std::to_string(m_LanguageTextID.size()) + " text ids");
  // The shorter list sets the limit: with 3 labels and 2 ids the first two are filled and the
  // third keeps its text.
  for (size_t i = 0; i < m_LnaguageTexts.size() && i < m_LanguageTextID.size(); ++i)
    if (engine::Text* label = m_LnaguageTexts[i].Get())
      label->SetText(WithLineBreaks(language.GetLanguage(m_LanguageTextID[i])));
  m_LanguageNow = language.LanguageNow();
}

}  // namespace game
