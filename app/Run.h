#pragma once
#include "engine/core/RunOptions.h"

namespace app {
// Sets up the engine and the game and runs the frame loop; returns the exit code.
int Run(const engine::RunOptions& options, const char* argv0);
}  // namespace app
