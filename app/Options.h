#pragma once
// The command line of closecall.
#include <string>
#include <vector>

#include "engine/core/RunOptions.h"

namespace app {

enum class ParseResult { Run, Help, Error };

// Options of the program alone (the engine never sees them).
struct AppOptions {
  double monkeySeconds = 0;  // > 0: run the monkey this long (wall-clock seconds)
  std::string recordPath;    // the session's recording goes here at its end
};

struct ParsedOptions {
  ParseResult result = ParseResult::Run;
  engine::RunOptions options;
  AppOptions app;
  std::string error;  // for ParseResult::Error
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
