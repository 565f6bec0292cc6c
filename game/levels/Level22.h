#pragma once
// Level 22: the hero lies in a hospital bed under a drip, beside a heart
// monitor. The nurse connects his lines the wrong way round and his blood
// slowly climbs up the tube. The cat knocks the drip stand round, so the call
// button brings the nurse back to connect them properly. Calling her before
// that startles him; pulling the needle out, or waiting too long, sends the
// blood up and the monitor flatlines.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL22_SCENE(FIELD, OPTIONAL)  \
  FIELD(engine::Image, removeNeedle)    \
  FIELD(engine::Image, button)          \
  FIELD(engine::Image, cat)             \
  FIELD(engine::Image, rightECG1)       \
  FIELD(engine::Image, rightECG2)       \
  FIELD(engine::Node, mask1)            \
  FIELD(engine::Node, mask2)            \
  FIELD(engine::Image, nurseStand)      \
  FIELD(engine::Image, nurseHandsUp)    \
  FIELD(engine::Image, nurseHandsDown)  \
  FIELD(engine::Image, leftLine1)       \
  FIELD(engine::Image, leftLine2)       \
  FIELD(engine::Image, rightLine1)      \
  FIELD(engine::Image, rightLine2)      \
  FIELD(engine::Image, rightLine3)      \
  FIELD(engine::Image, rightLine4)      \
  FIELD(engine::Image, rightLine5)      \
  FIELD(engine::Image, rightLine6)      \
  FIELD(engine::Image, rightLine7)      \
  FIELD(engine::Image, rightLine8)      \
  FIELD(engine::Node, shelf)            \
  FIELD(engine::Node, actionEffect)     \
  FIELD(engine::Node, role)             \
  FIELD(engine::Node, roleScare)        \
  FIELD(engine::Node, roleRemoveNeedle) \
  FIELD(engine::Node, roleSoaringBlood)

class Level22 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  // The blood soars; the monitor flatlines when its current sweep ends.
  void TimeFinish() override;

  // --- operations ---
  void ClickShelf();
  void ClickButton();
  void RemoveNeedle();

  // --- set in the template ---
  SCENE_FIELDS(Level22, LEVEL22_SCENE)

 private:
  void FlatLine();

  bool isRotateShelf = false;
  engine::Sequence ECGSeq;
};

}  // namespace game
