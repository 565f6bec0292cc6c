#pragma once
// The layer a window lives in: an index into the UI root's three window
// panels. Higher layers lie above lower ones.
namespace game {

enum class Depth { Down = 0, Mid = 1, Top = 2 };

inline constexpr int kDepthCount = 3;

}  // namespace game
