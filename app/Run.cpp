/*
 * Picks one job from the options; the first match wins, in the order type dump, scenario, monkey,
 * ordinary session.
 */
#include "app/Run.h"

#include "app/TypeDump.h"
#include "app/driver/Interrupt.h"
#include "app/driver/Scenario.h"
#include "game/GameTypes.h"

namespace app {

int Run(const AppOptions& options, const char*) {
  if (!options.dumpTypesPath.empty()) {
    // DumpTypes only reads the registry, so it has to be filled first.
    game::RegisterGameTypes();
    return DumpTypes(options.dumpTypesPath) ? 0 : 1;
  }
  if (options.headless) CatchInterrupts();
  if (!options.scenarioPath.empty()) return RunScenarioFile(options);
  if (options.monkeySeconds > 0) return RunMonkey(options, options.monkeySeconds);
  return RunSession(options);
}

}  // namespace app
