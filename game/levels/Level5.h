#pragma once
// Level 5: the hero waits at a crossing while cars pass in two lanes; an old
// man stands by it and a balloon hangs out of reach. Shaking the phone brings
// the balloon down; filled with the paint it makes a green ball that turns
// the light green, and the hero crosses safely. Paint alone breaks the light
// and a car hits him; crossing at once gets him knocked flying by the old man.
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

#define LEVEL5_SCENE(FIELD, OPTIONAL)        \
  FIELD(engine::Image, clickCross)           \
  FIELD(engine::Image, roleStand)            \
  FIELD(engine::Image, roleStandWithoutHair) \
  FIELD(engine::Image, crossTheRoad)         \
  FIELD(engine::Image, crossTheRoadHair)     \
  FIELD(engine::Image, onTheRoad1)           \
  FIELD(engine::Image, onTheRoad2)           \
  FIELD(engine::Image, roleLaugh)            \
  FIELD(engine::Image, roleThrow)            \
  FIELD(engine::Node, roleFly1)              \
  FIELD(engine::Node, roleFly2)              \
  FIELD(engine::Node, brokenLight)           \
  FIELD(engine::Node, greenLight)            \
  FIELD(engine::Node, oldMan)                \
  FIELD(engine::Node, oldManHit)             \
  FIELD(engine::Image, car1)                 \
  FIELD(engine::Image, car2)                 \
  FIELD(engine::Node, pigment)               \
  FIELD(engine::Node, greenBall)             \
  FIELD(engine::Image, balloon)

class Level5 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void Update() override;

  // Run by the shake detector after four swings.
  void DropBalloon();

  // --- operations ---
  void ClickBalloon() {}  // the balloon's area hands it out
  void GetL5Wig();
  void ClickCross();
  void SetL2Pigment();
  void SetL2GreenBall();

  // --- set in the template ---
  SCENE_FIELDS(Level5, LEVEL5_SCENE)

  // Where the cars enter their lanes and where they leave them.
  static constexpr engine::Vec2 kFarLaneStart{750, 375};
  static constexpr engine::Vec2 kNearLaneStart{-750, 200};
  static constexpr int kTrafficPasses = 15;

 private:
  // One lane of traffic: a random car every pass, 15 passes.
  engine::Sequence StartTraffic(const engine::Handle<engine::Image>& car, engine::Vec2 start) const;
  // The first steps both throws share: thrown at `target`, the light turns to `lightAfter`.
  engine::Sequence Throw(engine::Node* thrown, engine::Vec2 target, SoundName hitSound,
                         const engine::Handle<engine::Node>& lightAfter);

  bool hasHair = true;
  ShakeDetector shake{ShakeDetector::FirstSwing::Up};
  engine::Sequence car1Seq;
  engine::Sequence car2Seq;
};

}  // namespace game
