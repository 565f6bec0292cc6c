#include "app/Run.h"

#include "app/TypeDump.h"
#include "app/driver/GameSession.h"
#include "app/driver/Scenario.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Display.h"
#include "game/GameTypes.h"

namespace app {

int Run(const AppOptions& options, const char*) {
  if (!options.dumpTypesPath.empty()) {
    game::RegisterGameTypes();
    return DumpTypes(options.dumpTypesPath) ? 0 : 1;
  }
  if (!options.scenarioPath.empty()) return RunScenarioFile(options);

  GameSession session(options);
  auto& loop = engine::FrameLoop::Instance();
  while (!loop.QuitRequested()) {
    const bool last = options.frames && session.FrameCount() + 1 >= *options.frames;
    if (last && !options.screenshotPath.empty()) engine::Display::RequestCapture(options.screenshotPath);
    session.Frame();
    if (last) break;
  }
  return 0;
}

}  // namespace app
