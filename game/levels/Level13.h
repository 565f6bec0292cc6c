#pragma once
// Level 13: the hero waits at a crossing whose light stays red while cars
// pass both ways. With rubber gloves he can switch on the ray lamp; the green
// plastic bag colours its ray green and the mirror turns it onto the light,
// which then turns green. Crossing at green gets him over laughing; crossing
// at red gets him photographed, and a bare hand on the lamp a shock.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL13_SCENE(FIELD, OPTIONAL) \
  FIELD(engine::Node, redLight)        \
  FIELD(engine::Node, greenLight)      \
  FIELD(engine::Node, ray1)            \
  FIELD(engine::Node, ray2)            \
  FIELD(engine::Node, greenRay1)       \
  FIELD(engine::Node, greenRay2)       \
  FIELD(engine::Node, roleStand)       \
  FIELD(engine::Image, crossTheRoad1)  \
  FIELD(engine::Image, crossTheRoad2)  \
  FIELD(engine::Image, crossTheRoad3)  \
  FIELD(engine::Image, hair1)          \
  FIELD(engine::Image, hair2)          \
  FIELD(engine::Image, hair3)          \
  FIELD(engine::Image, roleLaugh)      \
  FIELD(engine::Node, electricShock1)  \
  FIELD(engine::Node, electricShock2)  \
  FIELD(engine::Image, car1)           \
  FIELD(engine::Image, car2)           \
  FIELD(engine::Image, Mask)

class Level13 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  // --- operations ---
  void ClickRayLamp();
  void SetL13Gloves();
  void SetL13PlasticBag();
  void SetL13Mirror();
  void ClickCrossTheRoad();

  // --- set in the template ---
  SCENE_FIELDS(Level13, LEVEL13_SCENE)

  static constexpr int kCarPasses = 15;

 private:
  // A car's loop: it waits its own 2 or 3 s, then crosses in 1 s with a new
  // picture each pass, its flag set while it is on its way.
  engine::Sequence DriveCar(engine::Image* car, bool& driving, engine::Vec2 start, float endX);
  void TurnLightGreen();
  // The two stages of the crossing every crossing starts with.
  void StartCrossing(const engine::Sequence& seq) const;

  bool car1IsDriving = false;
  bool car2IsDriving = false;
  bool setPlasticBag = false;
  bool setMirror = false;
  engine::Sequence car1Seq;
  engine::Sequence car2Seq;
};

}  // namespace game
