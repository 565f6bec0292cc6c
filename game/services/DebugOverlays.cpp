/*
 * Puts three debug components on one node, sets their first state and lets a key listener toggle
 * them afterwards. The order console, counter, screenshot ties F1, F2 and F3 to their component.
 */
#include "game/services/DebugOverlays.h"

#include <SDL.h>

#include "engine/core/Node.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/Platform.h"
#include "game/services/FPSCounter.h"
#include "game/services/LogToScreen.h"
#include "game/services/ScreenShot.h"

namespace game {

void AddDebugOverlays(engine::Node& bootNode, bool show) {
  engine::DebugGui::Install();
  auto* console = bootNode.AddComponent<LogToScreen>();
  auto* counter = bootNode.AddComponent<FPSCounter>();
  auto* shot = bootNode.AddComponent<ScreenShot>();
  engine::Component* const overlays[] = {console, counter, shot};
  for (engine::Component* c : overlays) c->SetEnabled(show);

  // The listener keeps handles instead of pointers, so a component that is gone is skipped.
  const engine::Handle<engine::Component> handles[] = {console, counter, shot};
  engine::Platform::Instance().AddEventListener([handles](const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return;
    // F2 gives index 1, the counter.
    const int index = e.key.keysym.scancode - SDL_SCANCODE_F1;
    if (index < 0 || index > 2) return;
    engine::Component* c = handles[index].Get();
    if (!c) return;
    c->SetEnabled(!c->Enabled());
    // A console closed by its own button is still enabled, so its window flag must be set again
    // too.
    if (auto* log = dynamic_cast<LogToScreen*>(c); log && log->Enabled()) log->m_DrawWindow = true;
  });
}

}  // namespace game
