#include "game/GameTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiTypes.h"
#include "game/services/FPSCounter.h"
#include "game/services/LogToScreen.h"
#include "game/services/ScreenShot.h"

namespace game {

void RegisterGameTypes() {
  engine::RegisterUiTypes();
  engine::AudioListener::StaticType();
  engine::AudioSource::StaticType();
  LogToScreen::StaticType();
  FPSCounter::StaticType();
  ScreenShot::StaticType();
}

}  // namespace game
