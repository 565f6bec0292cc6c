/*
 * Gives windows a shared template field, m_Depth, and a close handler that ends in the virtual
 * OnClose, so a derived window's own closing work, such as restarting game time, runs too.
 */
#include "game/ui/WindowBase.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/SoundManager.h"

namespace game {

const engine::TypeInfo& WindowBase::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<WindowBase>("WindowBase", &GameBase::StaticType())
                                         .Field("m_Depth", &WindowBase::m_Depth)
                                         .Handler("Btn_CloseWindow", &WindowBase::Btn_CloseWindow)
                                         .Build();
  return t;
}

void WindowBase::Btn_CloseWindow() {
  SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false);
  OnClose();
}

}  // namespace game
