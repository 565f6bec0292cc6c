/*
 * Calls the StaticType of five component classes; in WindowBase the first such call builds the
 * description, later ones reuse it.
 */
#include "game/ui/UiFrameworkTypes.h"

#include "game/services/PlayFrameBySprites.h"
#include "game/services/WorldPosStay.h"
#include "game/ui/GameBase.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowBase.h"

namespace game {

void RegisterUiFrameworkTypes() {
  GameBase::StaticType();
  WindowBase::StaticType();
  UIRoot::StaticType();
  PlayFrameBySprites::StaticType();
  WorldPosStay::StaticType();
}

}  // namespace game
