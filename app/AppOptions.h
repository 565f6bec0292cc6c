#pragma once
// What the command line asks of the program: the engine's run options plus
// the jobs only this program does (replay a scenario, list the types).
#include <string>

#include "engine/core/RunOptions.h"

namespace app {

inline constexpr const char* kAppName = "CloseCall";

struct AppOptions : engine::RunOptions {
  AppOptions() { appName = kAppName; }
  std::string scenarioPath;   // headless scenario to replay
  std::string reportPath;     // where the scenario report goes (stdout when empty)
  std::string dumpTypesPath;  // write the registered types for the content linter and quit
  double monkeySeconds = 0;   // > 0: run the monkey this long (wall-clock seconds)
  std::string recordPath;     // the session's recording goes here at its end
};

}  // namespace app
