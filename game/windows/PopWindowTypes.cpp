/*
 * Reaches the StaticType of five windows; in Window_CW and Window_Achievement a function-local
 * static defines the type on the first call only.
 */
#include "game/windows/PopWindowTypes.h"

#include "game/windows/Window_Achievement.h"
#include "game/windows/Window_CW.h"
#include "game/windows/Window_Hint.h"
#include "game/windows/Window_Pause.h"
#include "game/windows/Window_Setting.h"

namespace game {

void RegisterPopWindowTypes() {
  Window_Hint::StaticType();
  Window_Pause::StaticType();
  Window_Setting::StaticType();
  Window_CW::StaticType();
  Window_Achievement::StaticType();
}

}  // namespace game
