#include "app/Run.h"

#include "app/TypeDump.h"
#include "app/driver/Interrupt.h"
#include "app/driver/Scenario.h"
#include "game/GameTypes.h"

namespace app {

int Run(const ParsedOptions& parsed, const char*) {
  const engine::RunOptions& options = parsed.options;
  if (!options.dumpTypesPath.empty()) {
    game::RegisterGameTypes();
    return DumpTypes(options.dumpTypesPath) ? 0 : 1;
  }
  if (options.headless) CatchInterrupts();
  if (!options.scenarioPath.empty()) return RunScenarioFile(options);
  if (parsed.app.monkeySeconds > 0) return RunMonkey(options, parsed.app.monkeySeconds);
  return RunSession(options, parsed.app.recordPath);
}

}  // namespace app
