/*
 * Shows and changes the stored vibration, volume and language settings, and offers the way home or
 * a restart while a level runs. The stored text values are the source of truth: OnOpen derives the
 * marks from them and each toggle reads them again before flipping, so no copy is held in the
 * window. A mark in m_Close means that its setting is off. Game time is stopped from OnOpen to
 * OnClose, and the home and restart buttons act on Window_Game before they close the window.
 */
#include "game/windows/Window_Setting.h"

#include "engine/core/Clock.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/core/AppConst.h"
#include "game/data/Extension.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelBase.h"
#include "game/level/Window_Bag.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/MyUtility.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace game {

namespace {

// The default stands in for a key that has not been stored, so callers asking for the same key
// should pass the same default.
std::string Stored(const char* key, const char* defaultValue) {
  return GameDataManager::GetSerializeData(AppConst::GameGlobalFile, key, defaultValue);
}

void PlayClick() { SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false); }

}  // namespace

const engine::TypeInfo& Window_Setting::StaticType() {
  static const engine::TypeInfo& t =
      engine::TypeRegistry::Define<Window_Setting>("Window_Setting", &WindowBase::StaticType())
          .Field("m_GameShowGo", &Window_Setting::m_GameShowGo)
          .Field("m_Close", &Window_Setting::m_Close)
          .Handler("Btn_Home", &Window_Setting::Btn_Home)
          .Handler("Btn_Restart", &Window_Setting::Btn_Restart)
          .Handler("Btn_Shake", &Window_Setting::Btn_Shake)
          .Handler("Btn_SoundBGM", &Window_Setting::Btn_SoundBGM)
          .Handler("Btn_SoundEffect", &Window_Setting::Btn_SoundEffect)
          .Handler("Btn_Share", &Window_Setting::Btn_Share)
          .Handler("Btn_Language", &Window_Setting::Btn_Language)
          .Build();
  return t;
}

void Window_Setting::Init() {
  GameBase::Init();
  m_WindowGame = WindowManager::Instance()->GetWindow<Window_Game>(WindowName::Window_Game);
}

void Window_Setting::OnOpen() {
  GameBase::OnOpen();
  // Nothing stored yet reads as "True" and "1", which means everything is on and no mark is shown.
  ShowMark(MarkShake, !Extension::ToBool(Stored(AppConst::KeyShake, "True")));
  ShowMark(MarkBGM, Extension::ToFloat(Stored(AppConst::KeySoundBGM, "1")) == 0);
  ShowMark(MarkEffect, Extension::ToFloat(Stored(AppConst::KeySoundEffect, "1")) == 0);
  engine::Clock::Instance().SetTimeScale(0);
  // The in-level part, shown only while a level is running; on the main screen it is switched off.
  if (engine::Node* inLevel = m_GameShowGo.Get()) inLevel->SetActive(m_WindowGame && m_WindowGame->LevelNow());
}

void Window_Setting::OnClose() {
  GameBase::OnClose();
  engine::Clock::Instance().SetTimeScale(1);
}

void Window_Setting::ShowMark(Mark mark, bool shown) {
  // A template with fewer marks, or with an empty slot, is tolerated: the setting still changes,
  // only its mark is missing.
  if (static_cast<size_t>(mark) < m_Close.size() && m_Close[mark]) m_Close[mark]->SetEnabled(shown);
}

void Window_Setting::Btn_Home() {
  PlayClick();
  if (m_WindowGame) m_WindowGame->BackMain();
  OnClose();
}

void Window_Setting::Btn_Restart() {
  PlayClick();
  // Reopening the current index replaces the running level with a new one. OnClose follows, so the
  // time scale returns to 1 only after the replacement.
  if (m_WindowGame) m_WindowGame->OpenLevel(m_WindowGame->LevelIndex());
  OnClose();
}

void Window_Setting::Btn_Shake() {
  PlayClick();
  const bool on = !Extension::ToBool(Stored(AppConst::KeyShake, "True"));
  // Stored before Shake is called, so that the test buzz goes by the new choice. With nothing
  // stored the first press turns vibration off and shows the mark.
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeyShake, Extension::ToText(on));
  ShowMark(MarkShake, !on);
  MyUtility::Shake(0);  // buzzes only when vibration is now on
}

bool Window_Setting::ToggleVolume(const char* key, void (*setVolume)(float)) {
  // A stored 1 goes to 0, and any other value goes to 1. Nothing is written here, so the next
  // press flips back only if setVolume stores the new volume under the same key.
  const bool turnOn = Extension::ToFloat(Stored(key, "1")) != 1;
  setVolume(turnOn ? 1 : 0);
  return turnOn;
}

void Window_Setting::Btn_SoundBGM() {
  // The lambda captures nothing, which is what lets it convert to the plain function pointer
  // ToggleVolume takes.
  const bool on = ToggleVolume(AppConst::KeySoundBGM, [](float v) { SoundManager::Instance()->SetVolumeBGM(v); });
  ShowMark(MarkBGM, !on);
  PlayClick();  // after the change, so it sounds at the new effect volume
}

void Window_Setting::Btn_SoundEffect() {
  const bool on = ToggleVolume(AppConst::KeySoundEffect, [](float v) { SoundManager::Instance()->SetVolumeEffect(v); });
  ShowMark(MarkEffect, !on);
  PlayClick();
}

// The next of the seven languages, stored. What shows around this window
// changes at once (its label, the language's own name; the main screen's card
// or the running level's goal), as the new font has no glyphs for the old
// script; other windows pick the language up when they next open.
void Window_Setting::Btn_Language() {
  PlayClick();
  LanguageManager& language = LanguageManager::Instance();
  language.ChangeLanguage();
  RefreshLanguage();
  // The language has already changed by now; without the game window only this window's own label
  // is refreshed.
  if (!m_WindowGame) return;
  const LevelBase* level = m_WindowGame->LevelNow();
  if (!level) {
    m_WindowGame->RefreshLevel();
  } else if (auto* bag = WindowManager::Instance()->GetWindow<Window_Bag>(WindowName::Window_Bag)) {
    // The goal's text id is the level's name plus "Target", so a level named "Abc" reads
    // "AbcTarget".
    bag->SetCaption(language.GetLanguage(level->m_LevelName + "Target"));
  }
}

void Window_Setting::Btn_Share() {
  PlayClick();
  UIRoot* root = UIRoot::Instance();
  // Tested before the window is hidden; leaving later would keep it hidden, as only the capture's
  // callback shows it again.
  if (!root) return;
  GetNode()->SetActive(false);  // not OnClose: game time stays stopped while the capture is taken
  // The callback may run after this window is gone, so it holds a handle it can test instead of a
  // bare this.
  engine::Handle<Window_Setting> self(this);
  root->CaptureShare([self] {
    if (self) self->GetNode()->SetActive(true);
    MyUtility::Share();
  });
}

}  // namespace game
