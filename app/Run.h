#pragma once
#include "app/Options.h"

namespace app {
// Sets up the engine and the game and runs the frame loop; returns the exit code.
int Run(const ParsedOptions& parsed, const char* argv0);
}  // namespace app
