#pragma once
// Level 12: rain comes in through the ceiling at night and wakes the hero.
// Shaking the phone breaks his bed, and he can sleep in the broken one out of
// the drip. The toilet lid wedged under the leak stops the rain, but it
// shakes loose and lands on him; falling asleep on the toilet ends with a
// jet of water that shoots him through the ceiling.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"
#include "game/level/ShakeDetector.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL12_SCENE(FIELD, OPTIONAL)   \
  FIELD(engine::Image, mask)             \
  FIELD(engine::Image, waterColumn)      \
  FIELD(engine::Node, rain)              \
  FIELD(engine::Node, splash)            \
  FIELD(engine::Node, bed)               \
  FIELD(engine::Node, brokenBed)         \
  FIELD(engine::Node, BrokenCeiling)     \
  FIELD(engine::Node, roleSleep)         \
  FIELD(engine::Node, roleSleep2)        \
  FIELD(engine::Node, roleWake)          \
  FIELD(engine::Node, roleWake2)         \
  FIELD(engine::Node, roleStand)         \
  FIELD(engine::Node, roleBeHitted)      \
  FIELD(engine::Node, roleSleepOnToilet) \
  FIELD(engine::Node, roleWakeOnToilet)  \
  FIELD(engine::Node, roleFly)           \
  FIELD(engine::Node, toilet)            \
  FIELD(engine::Node, ToiletLid1)

class Level12 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void Update() override;

  // Run by the shake and by lying down in the whole bed.
  void BreakBed();
  void BreakBedTest() {}

  // --- operations ---
  void SetL9ToiletLid();
  void ClickToilet();
  void GoToBed();
  void GoToBrokenBed();

  // --- set in the template ---
  SCENE_FIELDS(Level12, LEVEL12_SCENE)

 private:
  // On seq: the lid wedged under the leak shakes loose at `at`.
  void ShakeLidLoose(const engine::Sequence& seq, double at) const;
  // On seq at `at`: the rain pours in again.
  void RainAgain(const engine::Sequence& seq, double at);

  ShakeDetector shake{ShakeDetector::FirstSwing::Up};  // counts only from 3 s
  engine::Sequence seq;                                // the opening
};

}  // namespace game
