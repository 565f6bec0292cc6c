/*
 * Connects input to the frame loop once; later calls do nothing. Headless runs skip the SDL
 * listener, so their queue holds only what is fed to Input directly.
 */
#include "engine/core/FrameLoop.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace engine {

void InstallInput() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (!Platform::Instance().IsHeadless()) ConnectDesktopInput();
  FrameLoop::Instance().Add(Phase::PollEvents, Input::BeginFrame);
  FrameLoop::Instance().Add(Phase::UIEvents, [] { EventSystem::Instance().Process(); });
}

}  // namespace engine
