#pragma once
// The opening the two shower levels share: the hero steps out of the shower
// at 1.5 s, at 2 s the soap slips from his hand, jumps and spins to the floor
// while he startles, it lands at 3 s with a thud (when the level makes its
// scene tappable) and he gasps at 4 s.
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace game {

struct ShowerScene {
  engine::Handle<engine::Node> takeAShower, role, roleScare, soap, soapJump;
};

void PlaySoapSlip(const engine::Sequence& seq, const ShowerScene& scene, std::function<void()> landed);

}  // namespace game
