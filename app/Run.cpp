#include "app/Run.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/ui/UiTypes.h"
#include "engine/time/FrameLoop.h"
#include "app/TypeDump.h"
#include "game/GameTypes.h"
#include "game/boot/Boot.h"
#include "game/services/DebugOverlays.h"

namespace app {

namespace {

// Order matters: the platform pumps events before input reads them, and the
// display exists before anything draws.
void InstallEngine(const engine::RunOptions& options) {
  engine::InstallPlatform(options);
  engine::InstallAudio(options);
  if (!engine::Display::Open(options)) engine::Log::Error("No display could be opened; running without one");
  engine::InstallUi();
  engine::InstallInput();
}

}  // namespace

int Run(const engine::RunOptions& options, const char*) {
  engine::Log::SetMainThread();
  if (!options.dumpTypesPath.empty()) {
    game::RegisterGameTypes();
    return DumpTypes(options.dumpTypesPath) ? 0 : 1;
  }
  engine::Random::Instance().Seed(options.seed);
  engine::World world;
  InstallEngine(options);
  game::RegisterGameTypes();
  engine::Node* boot = game::Boot();
  game::AddDebugOverlays(*boot, options.debug);

  auto& loop = engine::FrameLoop::Instance();
  engine::FramePacer pacer;
  uint64_t frame = 0;
  while (!loop.QuitRequested()) {
    const bool last = options.frames && frame + 1 >= *options.frames;
    if (last && !options.screenshotPath.empty()) engine::Display::RequestCapture(options.screenshotPath);
    loop.RunFrame(pacer.WaitForNextFrame());
    ++frame;
    if (last) break;
  }
  engine::Display::Close();
  engine::Platform::Instance().Shutdown();
  return 0;
}

}  // namespace app
