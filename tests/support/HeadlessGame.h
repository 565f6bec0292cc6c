#pragma once
// The game as a harness test plays it: headless, in English, without ads, on
// this build's bundles (the test target names them as CLOSECALL_BUNDLE_DIR),
// exactly as the playthroughs run it.
#include "app/driver/GameProbe.h"
#include "app/driver/Player.h"
#include "engine/core/RunOptions.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace testsupport {

inline engine::RunOptions HeadlessOptions() {
  engine::RunOptions options;
  options.headless = true;
  options.language = "en";
  options.ads = "none";
  options.contentDir = CLOSECALL_BUNDLE_DIR;
  return options;
}

// The game window once the main screen is up (a level opens from it); null if it never came.
inline game::Window_Game* MainScreen(app::Player& player) {
  if (!player.WaitUntil([] { return app::IsWindowOpen("Window_Game"); }, 5)) return nullptr;
  return game::WindowManager::Instance()->GetWindow<game::Window_Game>(game::WindowName::Window_Game);
}

}  // namespace testsupport
