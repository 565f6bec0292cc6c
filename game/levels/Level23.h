#pragma once
// Level 23: the hero reaches the stop just as the bus leaves and the gate
// closes. His phone has two uses: tilted towards the road it calls the bus
// back, which comes back too hard and knocks him away; held up to the sky and
// shaken it brings down a magic pig that turns him into a pig riding off in a
// pig cart. Tapping the bus-stop sign brings it down on his head.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"
#include "game/level/ShakeDetector.h"
#include "game/level/TiltWatch.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL23_SCENE(FIELD, OPTIONAL) \
  FIELD(engine::Image, luggage1)       \
  FIELD(engine::Image, luggage2)       \
  FIELD(engine::Image, roleLaugh)      \
  FIELD(engine::Image, roleSurprise)   \
  FIELD(engine::Image, smoke1)         \
  FIELD(engine::Image, smoke2)         \
  FIELD(engine::Node, roleThink)       \
  FIELD(engine::Node, roleWithGyro1)   \
  FIELD(engine::Node, roleWithGyro2)   \
  FIELD(engine::Node, roleDown)        \
  FIELD(engine::Node, pig)             \
  FIELD(engine::Node, pigAngry)        \
  FIELD(engine::Node, pigUseMagic)     \
  FIELD(engine::Node, pigDrop)         \
  FIELD(engine::Node, pigVehicle)      \
  FIELD(engine::Node, magicEffect)     \
  FIELD(engine::Node, busStop)         \
  FIELD(engine::Node, mask)            \
  FIELD(engine::Node, bus)             \
  FIELD(engine::Node, ironGate)        \
  FIELD(engine::Node, wood)            \
  FIELD(engine::Node, busStopUp)

class Level23 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void Update() override;

  // --- operations ---
  void UseGyroscope1();  // the phone turned to the road: tilting calls the bus
  void UseGyroscope2();  // the phone held up to the sky: shaking calls the pig
  void ClickStop();
  void Shake() {}
  void Rotate() {}

  // --- the endings the watches start ---
  void BusBack();
  void PigDrop();

  // --- set in the template ---
  SCENE_FIELDS(Level23, LEVEL23_SCENE)

 private:
  // The hero's pose on show: thinking until he holds the phone, then the way he holds it.
  engine::Node* CurrentRole() const;
  void StopWatches();

  bool withGyro = false;
  TiltWatch tilt{TiltWatch::Axis::X};
  ShakeDetector shake{ShakeDetector::FirstSwing::Up};
};

}  // namespace game
