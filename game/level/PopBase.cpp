/*
 * Ties a pop-up to the bag window and to the level its host is running at Init, so SetHost has to
 * be called first. Btn_Open works from the pop-up's name alone and asks the running host instead
 * of m_Host.
 */
#include "game/level/PopBase.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelHost.h"
#include "game/level/Window_Bag.h"
#include "game/services/SoundManager.h"
#include "game/ui/WindowManager.h"

namespace game {

const engine::TypeInfo& PopBase::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<PopBase>("PopBase", &GameBase::StaticType())
                                         .Field("m_PopName", &PopBase::m_PopName)
                                         .Handler("Btn_Open", &PopBase::Btn_Open)
                                         .Build();
  return t;
}

void PopBase::Init() {
  WindowManager* windows = WindowManager::Instance();
  m_WindowBag = windows->GetWindow<Window_Bag>(WindowName::Window_Bag);
  // Without a host m_LevelNow is left as it was, so its users must allow for null.
  if (m_Host) m_LevelNow = m_Host->LevelNow();
  GameBase::Init();
}

void PopBase::Btn_Open() {
  SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false);
  // The button may sit on a pop-up that was never initialised.
  if (LevelHost* host = LevelHost::Running()) host->OpenPop(m_PopName);
}

}  // namespace game
