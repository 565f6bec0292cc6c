#pragma once
// Level 18: under the shower the hero's soap shoots out of his hands and lands
// between two men. Bending down for it is safe only once shampoo foam covers
// both men's eyes: foam builds up on a head only with the water off, four dabs
// a head. Shampoo on a head under running water, or on a body, starts a fight;
// bending down too early lets the men see him.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL18_SCENE(FIELD, OPTIONAL) \
  FIELD(engine::Node, water)           \
  FIELD(engine::Image, openWater)      \
  FIELD(engine::Image, closeWater)     \
  FIELD(engine::Image, person1)        \
  FIELD(engine::Image, head1)          \
  FIELD(engine::Image, body1)          \
  FIELD(engine::Node, person1Smile)    \
  FIELD(engine::Node, person1Angry)    \
  FIELD(engine::Node, leftTarget)      \
  FIELD(engine::Image, person2)        \
  FIELD(engine::Image, head2)          \
  FIELD(engine::Image, body2)          \
  FIELD(engine::Node, person2Smile)    \
  FIELD(engine::Node, person2Angry)    \
  FIELD(engine::Node, rightTarget)     \
  FIELD(engine::Node, toLeft)          \
  FIELD(engine::Node, toRight)         \
  FIELD(engine::Node, toLeftHead)      \
  FIELD(engine::Node, toRightHead)     \
  FIELD(engine::Image, getL18Shampoo)  \
  FIELD(engine::Node, takeAShower)     \
  FIELD(engine::Node, role)            \
  FIELD(engine::Node, roleScare)       \
  FIELD(engine::Node, roleUseShampoo)  \
  FIELD(engine::Node, roleBentDown1)   \
  FIELD(engine::Node, roleBentDown2)   \
  FIELD(engine::Node, roleSurprise)    \
  FIELD(engine::Node, surpriseEffect)  \
  FIELD(engine::Image, roleLeave)      \
  FIELD(engine::Node, roleLeave2)      \
  FIELD(engine::Node, soap)            \
  FIELD(engine::Node, soapJump)        \
  FIELD(engine::Node, fight)           \
  FIELD(engine::Node, scene1)          \
  FIELD(engine::Node, scene2)          \
  FIELD(engine::Node, hand)            \
  FIELD(engine::Node, moveBubble)

class Level18 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  // --- operations ---
  void CloseWater();
  void OpenWater();
  void UseShampooToHead1();
  void UseShampooToHead2();
  void UseShampooToLeft();
  void UseShampooToRight();
  void PickUpSoap();

  // --- set in the template ---
  SCENE_FIELDS(Level18, LEVEL18_SCENE)
  std::vector<engine::Handle<engine::Image>> leftBubble;   // in filling order, under "Image_Person1"
  std::vector<engine::Handle<engine::Image>> rightBubble;  // in filling order

 private:
  using Bubbles = std::vector<engine::Handle<engine::Image>>;
  void UseShampooToHead(const engine::Handle<engine::Image>& head, const Bubbles& bubble,
                        const engine::Handle<engine::Node>& toWhere, engine::Vec3 targetPos);
  void UseShampooToBody(const engine::Handle<engine::Image>& person, const engine::Handle<engine::Node>& personAngry,
                        const engine::Handle<engine::Node>& toWhere, const engine::Handle<engine::Node>& target,
                        engine::Vec3 targetPos);
  // Shampoo on a head under running water: the man turns angry and they fight.
  void HeadUnderWater(const engine::Handle<engine::Image>& person, const engine::Handle<engine::Node>& personAngry,
                      const engine::Handle<engine::Node>& toWhere, engine::Vec2 to);
  // On seq at `at`: the man's anger becomes a fight.
  void FightAt(const engine::Sequence& seq, double at, const engine::Handle<engine::Image>& person);
  void WashOff(const Bubbles& bubble) const;

  bool isWaterClosed = false;
  bool leftHasBubble = false;
  bool rightHasBubble = false;
  bool leftIsCovered = false;
  bool rightIsCovered = false;
};

}  // namespace game
