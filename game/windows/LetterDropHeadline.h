#pragma once
// The animated headline of the result and pause windows: its letters drop in
// one after another, then a wave runs along the text, pauses for 1 s and runs
// again for as long as the window is open. Both parts run on unscaled time.
#include <string>

#include "engine/tween/Tween.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

// Builds the headline of txt: a copy of rowTemplate attached to window
// (keeping its local layout, and shown), sized to the whole text, holding one
// copy of sample per character laid left to right from anchored x 0 (so the
// sample is anchored and pivoted at its left middle). The returned sequence is
// paused and kept; Restart() plays the drop, then the endless ripple. The
// caller destroys the sample once every headline is built.
engine::Sequence CreateTxtSequence(const std::string& txt, engine::Text& sample, const engine::Node& rowTemplate,
                                   engine::Node& window);

}  // namespace game
