#pragma once
// Level 20: the hero stands on a moving bus with money in his pocket. He buys
// a candied-fruit stick; given to the child, it sends the child off laughing,
// but a grinning man takes the free seat, money sticking out of his pocket.
// Reaching into the pocket gets the hero caught. Shaking the phone shakes the
// bus until the man's money drops; thrown down at his feet once the child has
// gone, it makes him bend for it and the hero takes the seat.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"
#include "game/level/ShakeDetector.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL20_SCENE(FIELD, OPTIONAL)     \
  FIELD(engine::Image, clickMoney)         \
  FIELD(engine::Image, clickTrouserPocket) \
  FIELD(engine::Image, personStand)        \
  FIELD(engine::Node, roleStand)           \
  FIELD(engine::Node, roleScare)           \
  FIELD(engine::Node, roleAngry)           \
  FIELD(engine::Node, roleSit)             \
  FIELD(engine::Node, child)               \
  FIELD(engine::Node, childLeave)          \
  FIELD(engine::Node, personSmile)         \
  FIELD(engine::Node, personSit)           \
  FIELD(engine::Node, personDown)          \
  FIELD(engine::Node, head)                \
  FIELD(engine::Node, halfMoney)           \
  FIELD(engine::Node, money)               \
  FIELD(engine::Node, street)

class Level20 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void Update() override;  // the shake watch

  // --- operations ---
  void SetL22Money();
  void GiveTanghuluToChild();
  void GiveTanghuluToPerson();
  void ClickTrouserPocket();
  void DropMoney();
  void ThrowMoney();
  void ClickDrop() {}  // picking the money up is all template data

  // --- set in the template ---
  SCENE_FIELDS(Level20, LEVEL20_SCENE)
  std::vector<engine::Handle<engine::Node>> tanghulu;  // the sticks on offer

 private:
  bool canShanke = false;  // the phone's shaking is watched (from when the man has sat down)
  ShakeDetector shake{ShakeDetector::FirstSwing::Down};  // counts the half-swings, a downward one first
};

}  // namespace game
