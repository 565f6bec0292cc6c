/*
 * Wraps the start of each higher subsystem in a plain function and turns failed saving into a
 * message on the UI root.
 */
#include "game/boot/BootSteps.h"

#include "game/ads/AdManager.h"
#include "game/assets/EngineAssetSources.h"
#include "game/data/FileManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace game::bootsteps {

void InitUIRoot() {
  // Connected first, so that pictures and fonts the UI root asks for can come from the bundles.
  ConnectEngineToBundles();
  CreateUIRoot();
}
void InitWindowManager() { WindowManager::Instance()->Init(); }
void InitAdManager() { AdManager::Instance()->Init(); }
void OpenGameWindow() { WindowManager::Instance()->OpenWindow<Window_Game>(WindowName::Window_Game); }

void WatchSaving() {
  auto tell = [] {
    if (UIRoot* root = UIRoot::Instance()) root->ShowTop(LanguageID::TxtNoSave);
  };
  FileManager::SetSavingListener([tell](bool saving) {
    if (!saving) tell();
  });
  // The listener hears only changes, so a failure from before it was set must be asked for.
  if (FileManager::SavingFails()) tell();  // the save could not be read at all
}

}  // namespace game::bootsteps
