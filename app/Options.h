#pragma once
// The command line of closecall.
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace app {

enum class ParseResult { Run, Help, Error };

struct ParsedOptions {
  ParseResult result = ParseResult::Run;
  AppOptions options;
  std::string error;  // for ParseResult::Error
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
