#pragma once
// Level 21: the hero waits at the kerb beside a puddle, umbrella in hand, and
// must hail a car without being splashed. Thrown up, the umbrella knocks an
// apple off the tree; a child takes the apple and holds a toy shield up in
// front of him, so the car's splash hits the shield and the car takes him
// along. A stone thrown at the apple fails at once; the glowing wind stone
// dropped in the puddle raises a waterspout that whirls him away; hailing
// without the shield gets him soaked, umbrella or not.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL21_SCENE(FIELD, OPTIONAL)     \
  FIELD(engine::Image, car)                \
  FIELD(engine::Image, water)              \
  FIELD(engine::Node, apple)               \
  FIELD(engine::Node, shield)              \
  FIELD(engine::Node, shield2)             \
  FIELD(engine::Node, umbrellaInHands)     \
  FIELD(engine::Node, roleStand)           \
  FIELD(engine::Node, roleWave)            \
  FIELD(engine::Node, wetRole)             \
  FIELD(engine::Node, roleWithUmbrella)    \
  FIELD(engine::Node, wetRoleWithUmbrella) \
  FIELD(engine::Node, roleFly)             \
  FIELD(engine::Node, umbrella)            \
  FIELD(engine::Node, Waterspouts)

class Level21 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // --- operations ---
  void UseUmbrella();
  void UseStone();
  void SetL23WindStone();
  void ClickStop();

  // --- set in the template ---
  SCENE_FIELDS(Level21, LEVEL21_SCENE)

 private:
  // The shield takes the splash and the car takes him along.
  void ShieldedRide();
  // The car races past and soaks him, with or without the umbrella.
  void Splashed();
};

}  // namespace game
