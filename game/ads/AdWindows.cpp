/*
 * Answers the ad manager's questions about the UI and carries out its window requests, keeping no
 * state of its own. The queries look up the veil or window afresh on every call and answer false
 * when it does not exist. Both notices go through one helper, which opens the confirm window and
 * then runs a handler found by name.
 */
#include "game/ads/AdWindows.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

namespace game::adwindows {
namespace {

void ShowConfirmNotice(const char* handlerName) {
  WindowBase* window = WindowManager::Instance()->OpenWindow(WindowName::Window_CW);
  // The name is looked up in the window's runtime type, so a renamed handler still compiles and
  // shows up only as the log line below.
  const engine::HandlerInfo* handler = window && window->Type() ? window->Type()->FindHandler(handlerName) : nullptr;
  if (!handler || handler->arg != engine::HandlerInfo::Arg::None) {
    engine::Log::Error(std::string("AdManager: the confirm window cannot show its notice ") + handlerName);
    return;
  }
  handler->call(*window, engine::Value());
}

}  // namespace

bool IsInputBlocked() {
  const UIRoot* root = UIRoot::Instance();
  const engine::Image* veil = root ? root->m_LoadingBG.Get() : nullptr;
  return veil && veil->RaycastTarget() && veil->IsActiveAndEnabled();
}

bool IsOpen(WindowName windowName) {
  const WindowBase* window = WindowManager::Instance()->GetWindow(windowName);
  return window && window->GetNode()->ActiveSelf();
}

void OpenPause() { WindowManager::Instance()->OpenWindow(WindowName::Window_Pause); }
void ClosePause() { WindowManager::Instance()->CloseWindow(WindowName::Window_Pause); }
void ShowLackNet() { ShowConfirmNotice("ShowLackNet"); }
void ShowLackAD() { ShowConfirmNotice("ShowLackAD"); }

}  // namespace game::adwindows
