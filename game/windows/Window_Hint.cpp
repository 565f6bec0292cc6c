/*
 * Turns a level name and a step index into one key that serves for both the hint's sprite and its
 * translated text. OnOpen settles the three values the methods share, m_LevelName, m_StepMax and
 * m_HintIndex, from the running level or, through ReadCardLevel, from a level template.
 * RefreshHint puts them on screen and also does the base class's opening, so OnOpen and
 * Btn_NextPrev both end in it. OnClose lets game time run again and stores the guide flag.
 */
#include "game/windows/Window_Hint.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelTemplates.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace game {

const engine::TypeInfo& Window_Hint::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Window_Hint>("Window_Hint", &WindowBase::StaticType())
                                         .Field("m_HintPic", &Window_Hint::m_HintPic)
                                         .Field("m_NextPrevs", &Window_Hint::m_NextPrevs)
                                         .Field("m_HintText", &Window_Hint::m_HintText)
                                         .Handler("Btn_NextPrev", &Window_Hint::Btn_NextPrev)
                                         .Build();
  return t;
}

void Window_Hint::Init() {
  GameBase::Init();
  m_WindowGame = WindowManager::Instance()->GetWindow<Window_Game>(WindowName::Window_Game);
}

void Window_Hint::OnOpen() {
  const LevelBase* level = m_WindowGame ? m_WindowGame->LevelNow() : nullptr;
  if (level) {
    m_LevelName = level->m_LevelName;
    m_StepMax = level->m_StepMax;
    m_HintIndex = level->StepNow();
  } else {
    // Without a template there is nothing to page through, so this returns before RefreshHint:
    // game time is not stopped and the base OnOpen does not run.
    if (!ReadCardLevel()) return;
    m_HintIndex = 0;
  }
  RefreshHint();
}

bool Window_Hint::ReadCardLevel() {
  const int levelIndex = m_WindowGame ? m_WindowGame->LevelIndex() : 0;
  const auto levelTemplate = LoadLevelTemplate(levelIndex);
  const engine::Value* fields = levelTemplate ? levelTemplate->FindRootComponentFields("LevelBase") : nullptr;
  if (!fields) {
    engine::Log::Error("Window_Hint: no level template " + LevelTemplateName(levelIndex) + " to take hints from");
    return false;
  }
  const engine::Value* name = fields->Find("m_LevelName");
  const engine::Value* stepMax = fields->Find("m_StepMax");
  // A missing field becomes an empty name or zero steps and the read still succeeds; with zero
  // steps both arrows are off at index 0.
  m_LevelName = name ? name->AsString() : std::string();
  m_StepMax = stepMax ? static_cast<int>(stepMax->AsNumber()) : 0;
  return true;
}

void Window_Hint::RefreshHint() {
  const std::string key = HintKey(m_LevelName, m_HintIndex);
  if (engine::Image* picture = m_HintPic.Get())
    picture->SetSprite(AssetBundleManager::Instance()->LoadAsset<engine::Sprite>(AssetBundleNames::textures, key));
  if (engine::Text* text = m_HintText.Get()) text->SetText(LanguageManager::Instance().GetLanguage(key));
  // With m_StepMax 3 the steps are 0 to 2: next is on at 0 and 1, previous at 1 and 2.
  if (m_NextPrevs.size() > 0 && m_NextPrevs[0]) m_NextPrevs[0]->SetEnabled(m_HintIndex < m_StepMax - 1);
  if (m_NextPrevs.size() > 1 && m_NextPrevs[1]) m_NextPrevs[1]->SetEnabled(m_HintIndex > 0);
  engine::Clock::Instance().SetTimeScale(0);
  GameBase::OnOpen();
}

void Window_Hint::Btn_NextPrev(int index) {
  SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false);
  // The index is added unchecked, so staying within the steps rests on RefreshHint switching off
  // the arrow at either end.
  m_HintIndex += index;
  RefreshHint();
}

void Window_Hint::OnClose() {
  GameBase::OnClose();
  engine::Clock::Instance().SetTimeScale(1);
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeyGuide, "True");
}

}  // namespace game
