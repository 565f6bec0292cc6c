/*
 * A caller opens the box, picks a layout, then sets the text and callbacks. The layout has to come
 * before SetCallbacks, because both layouts clear the two callbacks and would wipe any set
 * earlier. OnOpen stops game time, and OnClose sets it running again at scale 1.
 */
#include "game/windows/Window_CW.h"

#include "engine/core/Clock.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"

namespace game {

const engine::TypeInfo& Window_CW::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Window_CW>("Window_CW", &WindowBase::StaticType())
                                         .Field("m_CWContent", &Window_CW::m_CWContent)
                                         .Field("m_BtnNoGo", &Window_CW::m_BtnNoGo)
                                         .Handler("Btn_CWYes", &Window_CW::Btn_CWYes)
                                         .Handler("Btn_CWNo", &Window_CW::Btn_CWNo)
                                         .Handler("ShowLackNet", &Window_CW::ShowLackNet)
                                         .Handler("ShowLackAD", &Window_CW::ShowLackAD)
                                         .Build();
  return t;
}

void Window_CW::OnOpen() {
  GameBase::OnOpen();
  engine::Clock::Instance().SetTimeScale(0);
}

void Window_CW::OnClose() {
  engine::Clock::Instance().SetTimeScale(1);
  GameBase::OnClose();
}

// OnClose goes first, so game time runs again when the callback starts, and a callback that opens
// this box again does not see it closed by this handler. The test is needed because calling an
// empty std::function throws.
void Window_CW::Btn_CWYes() {
  OnClose();
  if (m_YesCallback) m_YesCallback();
  SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false);
}

void Window_CW::Btn_CWNo() {
  OnClose();
  if (m_NoCallback) m_NoCallback();
  SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false);
}

void Window_CW::OpenCWOk() {
  // The window is kept between uses, so each layout sets the no button explicitly instead of
  // relying on the template's state.
  if (engine::Node* no = m_BtnNoGo.Get()) no->SetActive(false);
  SetCallbacks({}, {});
}

void Window_CW::OpenCWYesNo() {
  if (engine::Node* no = m_BtnNoGo.Get()) no->SetActive(true);
  SetCallbacks({}, {});
}

void Window_CW::SetContent(const std::string& message) {
  if (engine::Text* content = m_CWContent.Get()) content->SetText(message);
}

void Window_CW::SetCallbacks(Action yesCallback, Action noCallback) {
  m_YesCallback = std::move(yesCallback);
  m_NoCallback = std::move(noCallback);
}

// The OK layout leaves no callbacks, so a tap on the button just closes the notice. The box itself
// is opened by the caller.
void Window_CW::ShowLackNet() {
  OpenCWOk();
  SetContent(LanguageManager::Instance().GetLanguage(LanguageID::TxtLackNet));
}

void Window_CW::ShowLackAD() {
  OpenCWOk();
  SetContent(LanguageManager::Instance().GetLanguage(LanguageID::TxtLackAD));
}

}  // namespace game
