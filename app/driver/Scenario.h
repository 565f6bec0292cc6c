#pragma once
// Replays a JSON scenario against the headless game and reports what
// happened (docs/scenarios.md has the format).
#include "app/AppOptions.h"

namespace app {

// Runs options.scenarioPath; prints the report (or writes it to
// options.reportPath). 0 when every expectation held, 1 when one failed,
// 2 when the scenario is invalid.
int RunScenarioFile(const AppOptions& options);

}  // namespace app
