/*
 * Registers the engine and game types in one pass by calling their type accessors and discarding
 * the results. An accessor such as Text::StaticType defines its type on the first call and returns
 * the same object afterwards, which is why repeating the pass does no harm there. Engine UI and
 * audio types come first, then the game's own framework, windows and levels.
 */
#include "game/GameTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiTypes.h"
#include "game/level/BagItem.h"
#include "game/level/CombinationInfo.h"
#include "game/level/LevelBase.h"
#include "game/level/OperationGetSet.h"
#include "game/level/PopBase.h"
#include "game/level/Window_Bag.h"
#include "game/levels/L10Phone.h"
#include "game/levels/L25Phone.h"
#include "game/levels/Level0.h"
#include "game/levels/Level1.h"
#include "game/levels/Level10.h"
#include "game/levels/Level11.h"
#include "game/levels/Level12.h"
#include "game/levels/Level13.h"
#include "game/levels/Level14.h"
#include "game/levels/Level15.h"
#include "game/levels/Level16.h"
#include "game/levels/Level17.h"
#include "game/levels/Level18.h"
#include "game/levels/Level19.h"
#include "game/levels/Level2.h"
#include "game/levels/Level20.h"
#include "game/levels/Level21.h"
#include "game/levels/Level22.h"
#include "game/levels/Level23.h"
#include "game/levels/Level24.h"
#include "game/levels/Level25.h"
#include "game/levels/Level3.h"
#include "game/levels/Level4.h"
#include "game/levels/Level5.h"
#include "game/levels/Level6.h"
#include "game/levels/Level7.h"
#include "game/levels/Level8.h"
#include "game/levels/Level9.h"
#include "game/services/FPSCounter.h"
#include "game/services/LogToScreen.h"
#include "game/services/ScreenShot.h"
#include "game/ui/UiFrameworkTypes.h"
#include "game/windows/PopWindowTypes.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Result.h"

namespace game {

void RegisterGameTypes() {
  // Registers types only; the layout and rendering hooks are added separately by InstallUi.
  engine::RegisterUiTypes();
  engine::AudioListener::StaticType();
  engine::AudioSource::StaticType();
  RegisterUiFrameworkTypes();
  LogToScreen::StaticType();
  FPSCounter::StaticType();
  ScreenShot::StaticType();
  // The level framework.
  CombinationInfo::RecordType();
  // The level classes have their own calls further down; this one does not stand in for them.
  LevelBase::StaticType();
  OperationGetSet::StaticType();
  PopBase::StaticType();
  BagItem::StaticType();
  Window_Bag::StaticType();
  // The windows.
  Window_Game::StaticType();
  Window_Result::StaticType();
  RegisterPopWindowTypes();  // hint, pause, settings, confirm, achievement
  // The levels.
  Level0::StaticType();
  // Levels are listed one by one, with no loop or table behind them. A further level class needs
  // its include above and a call here, so that its type is known before a template naming it is
  // read.
  Level1::StaticType();
  Level2::StaticType();
  Level3::StaticType();
  Level4::StaticType();
  Level5::StaticType();
  Level6::StaticType();
  Level7::StaticType();
  Level8::StaticType();
  Level9::StaticType();
  Level10::StaticType();
  Level11::StaticType();
  Level12::StaticType();
  Level13::StaticType();
  Level14::StaticType();
  Level15::StaticType();
  Level16::StaticType();
  Level17::StaticType();
  Level18::StaticType();
  Level19::StaticType();
  Level20::StaticType();
  Level21::StaticType();
  Level22::StaticType();
  Level23::StaticType();
  Level24::StaticType();
  Level25::StaticType();
  L10Phone::StaticType();  // the phone of level 10, on the shared phone pop-up
  L25Phone::StaticType();  // the phone of level 25, with its contact button
}

}  // namespace game
