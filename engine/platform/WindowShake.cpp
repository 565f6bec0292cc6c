/*
 * Moves the window by one offset a frame from a hook in the frame loop, then puts it back at its
 * saved origin and removes the hook. The progress sits in one shared object, so one shake runs at
 * a time.
 */
#include "engine/platform/WindowShake.h"

#include <SDL.h>

#include <array>

#include "engine/core/FrameLoop.h"

namespace engine {
namespace {

// With an origin x of 100 the window visits 108, 92, 106, 94, 104, 96, 102 and 98; the ninth step
// restores 100.
constexpr std::array kOffsets{8, -8, 6, -6, 4, -4, 2, -2};

struct Shake {
  uint32_t windowId = 0;
  int originX = 0, originY = 0;
  size_t step = 0;
  int hook = 0;
};

Shake& Current() {
  static Shake shake;
  return shake;
}

void StepShake() {
  Shake& shake = Current();
  SDL_Window* window = SDL_GetWindowFromID(shake.windowId);
  // A window that has gone ends the shake early, which still frees the hook.
  const bool done = !window || shake.step >= kOffsets.size();
  if (window) {
    const int offset = done ? 0 : kOffsets[shake.step];
    SDL_SetWindowPosition(window, shake.originX + offset, shake.originY);
  }
  ++shake.step;
  if (done) {
    FrameLoop::Instance().Remove(shake.hook);
    shake.hook = 0;
  }
}

}  // namespace

void ShakeWindowBriefly(uint32_t windowId) {
  Shake& shake = Current();
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  if (shake.hook == 0) {  // a shake in progress keeps its origin
    shake.windowId = windowId;
    SDL_GetWindowPosition(window, &shake.originX, &shake.originY);
    shake.hook = FrameLoop::Instance().Add(Phase::PollEvents, StepShake);
  }
  shake.step = 0;
}

}  // namespace engine
