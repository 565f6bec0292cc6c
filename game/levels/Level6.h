#pragma once
// Level 6: the hero stands by a puddle on a wet road; a raincoat hangs out of
// reach. Shaking the phone drops a branch, the branch knocks the raincoat
// down, and in the raincoat the hero can hail the passing car: it stops,
// splashes only the raincoat and takes him along. Without it the car races
// past and soaks him.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"
#include "game/level/ShakeDetector.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL6_SCENE(FIELD, OPTIONAL)        \
  FIELD(engine::Image, img_Car)              \
  FIELD(engine::Image, img_Water)            \
  FIELD(engine::Image, role)                 \
  FIELD(engine::Image, wetRole)              \
  FIELD(engine::Image, roleWave)             \
  FIELD(engine::Image, roleWithRaincoat)     \
  FIELD(engine::Image, roleWithWetRaincoat)  \
  FIELD(engine::Image, roleWithRaincoatWave) \
  FIELD(engine::Image, raincoat)             \
  FIELD(engine::Image, branch)

class Level6 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Update() override;

  // Run by the shake detector after four swings.
  void DropBranch();

  // --- operations ---
  void ClickBranch() {}  // the branch's area hands it out
  void GetL4Raincoat();
  void WearRaincoat() { withRaincoat = true; }
  void ClickWave();
  void ClickStop();

  // --- set in the template ---
  SCENE_FIELDS(Level6, LEVEL6_SCENE)

 private:
  // The car stops by the hero in his raincoat and takes him along.
  void PickedUp();
  // The car races past and soaks him; `achievement` is the one this hail earns.
  void Soaked(int achievement);

  bool withRaincoat = false;
  ShakeDetector shake{ShakeDetector::FirstSwing::Up};
};

}  // namespace game
