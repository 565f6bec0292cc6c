#pragma once
// Hit-testing of the UI: every active, enabled graphic with its hit-test flag
// set under a screen point, topmost first (reverse draw order), through the
// full transform. Alpha does not matter; degenerate transforms give no hit.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;

// Screen pixels, origin bottom-left, y up (see Camera).
std::vector<Node*> RaycastAll(Vec2 screenPoint);

}  // namespace engine
