#pragma once
// Level 8: under the shower the hero's soap shoots away across the floor,
// and bending down for it in front of the two men is the danger. With the
// water off, the ice rod freezes the floor, which sends the men back, and
// the soap can be picked up safely. Frozen with the water running, or the
// rod turned on the hero himself, it goes wrong; so does bending down on the
// bare floor. A potion conjures Timo, who hands over the ice rod.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL8_SCENE(FIELD, OPTIONAL) \
  FIELD(engine::Image, closeWater)    \
  FIELD(engine::Image, pickUpTheSoap) \
  FIELD(engine::Image, getL8Potion1)  \
  FIELD(engine::Image, getL8Potion2)  \
  FIELD(engine::Image, img_Timo)      \
  FIELD(engine::Image, img_person1)   \
  FIELD(engine::Image, img_person2)   \
  FIELD(engine::Node, takeAShower)    \
  FIELD(engine::Node, role)           \
  FIELD(engine::Node, roleScare)      \
  FIELD(engine::Node, roleBentDown1)  \
  FIELD(engine::Node, roleBentDown2)  \
  FIELD(engine::Node, water)          \
  FIELD(engine::Node, soap)           \
  FIELD(engine::Node, soapJump)       \
  FIELD(engine::Node, iceGround)

class Level8 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void TimeFinish() override;

  // --- operations ---
  void PickUpTheSoap();
  void SetL10Potion();
  void ClickTimo();
  void SetL10IceRod1();
  void SetL10IceRod2();

  // --- set in the template ---
  SCENE_FIELDS(Level8, LEVEL8_SCENE)
  std::vector<engine::Handle<engine::Node>> ice;  // ice[0] is the hero frozen in; at least one piece

 private:
  // The floor counts as frozen once its freezing has run to the end.
  bool IsFrozen() const;
  void MenLook(const char* person1Picture, const char* person2Picture) const;
  // On seq at `at`: the men step up to the hero (0.5 s).
  void MenCloseIn(const engine::Sequence& seq, double at) const;
};

}  // namespace game
