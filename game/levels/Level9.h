#pragma once
// Level 9: a rabbit sits by a wall with a live wire along its top. The hero
// fills the basin, stirs in soapberry powder and dips the old canvas to dye
// it: the new canvas thrown at the rabbit knocks it into the wall. Wearing
// the new canvas or waving the old one makes it strike the hero; the cola
// shoots him up and down through the ground.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL9_SCENE(FIELD, OPTIONAL)       \
  FIELD(engine::Image, img_Electricity)     \
  FIELD(engine::Image, img_Saponin)         \
  FIELD(engine::Image, setL9OldCanvas)      \
  FIELD(engine::Image, setL9Saponin)        \
  FIELD(engine::Image, img_Water2)          \
  FIELD(engine::Image, img_RabbitAngryLine) \
  FIELD(engine::Image, img_rabbitHit)       \
  FIELD(engine::Image, img_roleLaugh)       \
  FIELD(engine::Image, roleStand)           \
  FIELD(engine::Image, rabbitStand)         \
  FIELD(engine::Image, rabbitAngry)         \
  FIELD(engine::Node, brokenWall)           \
  FIELD(engine::Node, brokenGround)         \
  FIELD(engine::Node, rabbitSit)            \
  FIELD(engine::Node, RabbitHitEffect)      \
  FIELD(engine::Node, RabbitSurpriseEffect) \
  FIELD(engine::Node, roleThrow)            \
  FIELD(engine::Node, roleBeHitted)         \
  FIELD(engine::Node, roleFly)              \
  FIELD(engine::Node, roleDown)             \
  FIELD(engine::Node, sprayWater)           \
  FIELD(engine::Node, water1)               \
  FIELD(engine::Node, newCanvas)

class Level9 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  // --- operations ---
  void OpenTap();
  void SetL12Saponin();
  void SetL12OldCanvas();
  void SetL12NewCanvas();
  void WearNewCanvas();
  void UseOldCanvas();
  void UseCoke();

  // --- set in the template ---
  SCENE_FIELDS(Level9, LEVEL9_SCENE)

 private:
  // The spark runs along the wire: 20 cycles of 4 s.
  void StartSpark();
  // The rabbit's anger marks flash, starting at `at` of seq.
  void FlashAngerLines(const engine::Sequence& seq, double at) const;
};

}  // namespace game
