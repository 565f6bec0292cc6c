#pragma once
// A real (desktop) window for the tests that need one; open is false where
// no window can be opened (the test skips).
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/ui/UiTypes.h"

namespace engine::test {

struct WindowScene {
  WindowScene(int width, int height) {
    InstallUi();
    RegisterUiTypes();
    RunOptions options;
    options.windowWidth = width;
    options.windowHeight = height;
    open = Display::Open(options) && !Display::IsHeadless();
  }
  ~WindowScene() { Display::Close(); }
  // Frames drawn over the next count frames.
  uint64_t DrawnOver(int count) {
    const uint64_t before = Display::FramesRendered();
    for (int i = 0; i < count; ++i) FrameLoop::Instance().RunFrame(1.0 / 60);
    return Display::FramesRendered() - before;
  }
  World world;
  bool open = false;
};

}  // namespace engine::test
