#pragma once
// The log console, the frame-rate counter and the screenshot button on the
// boot node: hidden in normal play, shown from the start with --debug, and
// switched by F1, F2 and F3 on the desktop.
namespace engine {
class Node;
}

namespace game {

void AddDebugOverlays(engine::Node& bootNode, bool show);

}  // namespace game
