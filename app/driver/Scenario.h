#pragma once
// Replays a JSON scenario against the headless game and reports what
// happened (docs/scenarios.md has the format).
#include "app/AppOptions.h"

namespace app {

// Runs options.scenarioPath; prints the report (or writes it to
// options.reportPath). 0 when every expectation held, 1 when one failed,
// 2 when the scenario is invalid.
int RunScenarioFile(const AppOptions& options);

// Plays random steps (app/driver/Monkey.h) for wallSeconds from a fresh save,
// checking the game's invariants after each. 0 and one summary line when none
// broke; 1 when one did, with the steps that led there printed as a scenario
// (to options.reportPath when set) that replays it.
int RunMonkey(const AppOptions& options, double wallSeconds);

// The game's own run: frames until the window closes or options.frames are
// done. A windowed session, or one given options.recordPath, is recorded (app/driver/
// Recorder.h); the recording goes to options.recordPath at the end, and a report of
// the scenario runner's form to options.reportPath when set.
int RunSession(const AppOptions& options);

}  // namespace app
