#pragma once
// A finger's tap and drag as a run of frames, fed to the input queue: the
// one way the playthrough player and the test fixtures touch the screen.
// frame() advances the game by one frame.
#include <functional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// Press, one frame, release, one frame.
inline void TapGesture(Vec2 at, const std::function<void()>& frame) {
  Input::Press(at);
  frame();
  Input::Release(at);
  frame();
}

// Press on from, one frame; steps moves of equal length to to, a frame each;
// release over to, one frame.
inline void DragGesture(Vec2 from, Vec2 to, int steps, const std::function<void()>& frame) {
  Input::Press(from);
  frame();
  for (int i = 1; i <= steps; ++i) {
    Input::Move(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    frame();
  }
  Input::Release(to);
  frame();
}

}  // namespace engine
