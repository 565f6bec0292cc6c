#pragma once
// Level 1: the hero sleeps while footballs from outside hit his window. The
// bed and the desk pushed against the window hold off the second ball; an
// opened window, the bed alone or doing nothing each end badly.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL1_SCENE(FIELD, OPTIONAL)    \
  FIELD(engine::Image, windowTrigger)    \
  FIELD(engine::Image, getL1Bed)         \
  FIELD(engine::Node, footBall)          \
  FIELD(engine::Node, pan)               \
  FIELD(engine::Node, windowGlass)       \
  FIELD(engine::Node, bang)              \
  FIELD(engine::Node, img_BrokenNo)      \
  FIELD(engine::Node, img_BrokenEffect)  \
  FIELD(engine::Node, img_BrokenWindow1) \
  FIELD(engine::Node, img_BrokenWindow2) \
  FIELD(engine::Node, img_BedUp)         \
  FIELD(engine::Node, img_BedDown)       \
  FIELD(engine::Node, roleSleep)         \
  FIELD(engine::Node, roleWake)          \
  FIELD(engine::Node, roleStand)         \
  FIELD(engine::Node, roleDown)

class Level1 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void TimeFinish() override;
  void OnDisable() override;

  // --- operations ---
  void SetBed();
  void SetDesk();
  void MoveGlass();

  // --- set in the template ---
  SCENE_FIELDS(Level1, LEVEL1_SCENE)

 private:
  void BuildMainSequence();
  // The second ball arrives (12 s into the opening).
  void SecondBallArrives();
  // Bed or desk placed: the second of the two wins.
  void Barricade(const char* otherOperation);
  void PassSuccess();
  void BedDownFail();
  void FlyBallIn(float at);  // a ball from far outside to the pane, starting at offset `at` of mainSeq

  bool animing = false;           // the second ball is in the air
  bool m_GlassAfterMain = false;  // the glass ending waits for the 12 s step
  engine::Sequence mainSeq;
  engine::Sequence m_GlassSeq;
};

}  // namespace game
