#include "game/boot/BootSteps.h"

#include "engine/core/Log.h"

namespace game::bootsteps {

namespace {
void NotBuiltYet(const char* what) { engine::Log::Warning(std::string("Boot: ") + what + " is not built yet; skipped"); }
}  // namespace

// SEAM: each body below is replaced by its subsystem's issue.
void InitUIRoot() { NotBuiltYet("the UI root"); }
void InitWindowManager() { NotBuiltYet("the window manager"); }
void InitAdManager() { NotBuiltYet("the ad manager"); }
void OpenGameWindow() { NotBuiltYet("the game window"); }

}  // namespace game::bootsteps
