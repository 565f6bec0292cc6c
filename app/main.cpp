#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
  // Opening a bundle turns each entry's stored time into a time_t; with TZ
  // unset, glibc looks at /etc/localtime again for every one of them (2,000
  // file checks, 4-6 ms of the start). ":/etc/localtime" names the same zone
  // and is read once. Set before any thread starts.
  setenv("TZ", ":/etc/localtime", 0);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseOptions(args);
  switch (parsed.result) {
    case app::ParseResult::Help: std::fputs(app::HelpText().c_str(), stdout); return 0;
    case app::ParseResult::Error: std::fprintf(stderr, "closecall: %s\n", parsed.error.c_str()); return 2;
    case app::ParseResult::Run: break;
  }
  return app::Run(parsed.options, argc > 0 ? argv[0] : "closecall");
}
