#pragma once
// Level 17: the hero waits at the roadside to hail a car, behind a puddle over
// a manhole cover. A magnet pulls an umbrella up out of the drain. Hailed
// while the puddle is there, the passing car splashes him, umbrella or not;
// the magnet on the cover makes it fly up and come down on him. Used on the
// puddle, the umbrella clears the water, and the next car stops and takes
// him along.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL17_SCENE(FIELD, OPTIONAL)  \
  FIELD(engine::Image, clickStop)       \
  FIELD(engine::Image, umbrella)        \
  FIELD(engine::Image, cover)           \
  FIELD(engine::Image, groundMask)      \
  FIELD(engine::Image, water)           \
  FIELD(engine::Image, smoke)           \
  FIELD(engine::Image, car)             \
  FIELD(engine::Node, magnet)           \
  FIELD(engine::Node, hole)             \
  FIELD(engine::Node, umbrellaInHands)  \
  FIELD(engine::Node, roleStand)        \
  FIELD(engine::Image, roleWave)        \
  FIELD(engine::Node, roleDown)         \
  FIELD(engine::Node, roleUseUmbrella)  \
  FIELD(engine::Node, roleUseMagnet)    \
  FIELD(engine::Node, roleWithUmbrella) \
  FIELD(engine::Node, wetRole)          \
  FIELD(engine::Node, wetRoleWithUmbrella)

class Level17 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // --- operations ---
  void GetL16Umbrella();
  void GiveUmbrella();
  void SetL16Magnet();
  void SetL16Umbrella();
  void ClickStop();

  // --- set in the template ---
  SCENE_FIELDS(Level17, LEVEL17_SCENE)

  static constexpr int kCarPictures = 4;  // "Car1" ... "Car4"

 private:
  void Splash();
  void TakenAlong();

  bool hasWater = true;
  bool withUmbrella = false;
};

}  // namespace game
