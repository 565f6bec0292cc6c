#pragma once
// Points in stage units: the 720 x 1280 stage whatever the window's size,
// origin bottom-left, y up (as the game's layouts are authored).
#include "engine/core/Math.h"
#include "engine/render/Display.h"

namespace app {

inline constexpr float kStageWidth = 720, kStageHeight = 1280;

inline engine::Vec2 StageToScreen(engine::Vec2 p) {
  const engine::Vec2 screen = engine::Display::ScreenSize();
  return {p.x * screen.x / kStageWidth, p.y * screen.y / kStageHeight};
}

inline engine::Vec2 ScreenToStage(engine::Vec2 p) {
  const engine::Vec2 screen = engine::Display::ScreenSize();
  return {p.x * kStageWidth / screen.x, p.y * kStageHeight / screen.y};
}

}  // namespace app
