#pragma once
// Level 7: the hero is kept in a police yard. The door out is watched, and
// the fence beside it carries current. Switched off at the breaker, the fence
// can be climbed with the ladder (a guard's baton catches him on the far side,
// but he is out); with the current on the ladder electrocutes him. The magic rod
// turns him into a sheep, but a sheep walking out of the door is changed back
// by a police spell and arrested all the same.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL7_SCENE(FIELD, OPTIONAL)    \
  FIELD(engine::Image, img_Door)         \
  FIELD(engine::Image, img_Electricity1) \
  FIELD(engine::Image, img_Electricity2) \
  FIELD(engine::Image, img_Smoke)        \
  FIELD(engine::Image, img_Polic1)       \
  FIELD(engine::Image, img_Polic2)       \
  FIELD(engine::Image, img_Magic)        \
  FIELD(engine::Image, img_RoleCross)    \
  FIELD(engine::Image, roleArrseted)     \
  FIELD(engine::Image, img_roleLaugh)    \
  FIELD(engine::Image, roleStand)        \
  FIELD(engine::Image, roleSurprise)     \
  FIELD(engine::Node, roleUseRod)        \
  FIELD(engine::Node, electricShock)     \
  FIELD(engine::Node, roleStun)          \
  FIELD(engine::Node, prisonTakeRole)    \
  FIELD(engine::Node, rod)               \
  FIELD(engine::Node, sheep)             \
  FIELD(engine::Node, chatBG)            \
  FIELD(engine::Node, ladder)            \
  FIELD(engine::Node, hit)

class Level7 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  // --- operations ---
  void ShutOffThePower();
  void UseRod();
  void OpenTheDoor();
  void SetL8Ladder();

  // --- set in the template ---
  SCENE_FIELDS(Level7, LEVEL7_SCENE)

 private:
  // On seq from `at`: img_Smoke puffs up (0.5 s) and, from `at` + 0.5, clears (1 s).
  void SmokePuff(const engine::Sequence& seq, double at);
  // On seq from `at`: img_Polic1 leaves its post and steps in beside the hero,
  // who then turns into the arrested hero.
  void Arrest(const engine::Sequence& seq, double at);

  bool isEnergized = true;       // the fence carries current
  engine::Sequence electricSeq;  // the flicker of the current
};

}  // namespace game
