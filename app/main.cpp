#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseOptions(args);
  switch (parsed.result) {
    case app::ParseResult::Help: std::fputs(app::HelpText().c_str(), stdout); return 0;
    case app::ParseResult::Error: std::fprintf(stderr, "closecall: %s\n", parsed.error.c_str()); return 2;
    case app::ParseResult::Run: break;
  }
  return app::Run(parsed.options, argc > 0 ? argv[0] : "closecall");
}
