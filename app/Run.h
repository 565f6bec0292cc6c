#pragma once
#include "app/AppOptions.h"

namespace app {
// Sets up the engine and the game and runs the frame loop; returns the exit code.
int Run(const AppOptions& options, const char* argv0);
}  // namespace app
