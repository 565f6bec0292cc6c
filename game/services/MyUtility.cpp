/*
 * Passes two device actions to the native side by name, each after a step on the game's side:
 * Shake checks the stored setting, Share finishes pending captures.
 */
#include "game/services/MyUtility.h"

#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "game/core/AppConst.h"
#include "game/data/Extension.h"
#include "game/data/GameDataManager.h"

namespace game {

void MyUtility::Shake(int) {
  // With nothing stored the default "True" applies, so vibration is on until it is switched off.
  if (!Extension::ToBool(GameDataManager::GetSerializeData(AppConst::GameGlobalFile, AppConst::KeyShake, "True")))
    return;
  engine::NativeBridge::Current().CallStatic("Shake", {});
}

void MyUtility::Share() {
  engine::Display::FinishCaptures();  // the screenshot is encoded beside the game
  const std::string path = engine::Platform::Instance().PersistentDataPath() + "/" + AppConst::ScreenShotFile;
  engine::NativeBridge::Current().CallStatic("Share", {std::string(), std::string(), path});
}

}  // namespace game
