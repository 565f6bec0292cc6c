#pragma once
// Level 11: the hero needs a toilet, and all three doors are shut. Knocks only
// bring answers; at the second knock the right door pushes out a flyer. Paper
// under the left door brings the prisoner out to take the hero along, the
// flyer under it brings him out in a rage; the flyer under the middle door
// sends the rabbit running, and the hero gets in.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL11_SCENE(FIELD, OPTIONAL)  \
  FIELD(engine::Image, image_LeftDoor)  \
  FIELD(engine::Image, image_MidDoor)   \
  FIELD(engine::Image, image_RightDoor) \
  FIELD(engine::Image, img_Paper)       \
  FIELD(engine::Image, img_Fart)        \
  FIELD(engine::Image, ad)              \
  FIELD(engine::Node, openedLeftDoor)   \
  FIELD(engine::Node, openedRightDoor)  \
  FIELD(engine::Node, prisoner)         \
  FIELD(engine::Node, prisonerStand)    \
  FIELD(engine::Node, prisonerAngry)    \
  FIELD(engine::Node, prisonerHit)      \
  FIELD(engine::Node, prisonerTakeRole) \
  FIELD(engine::Node, rabbit)           \
  FIELD(engine::Node, rabbitStand)      \
  FIELD(engine::Node, rabbitRun)        \
  FIELD(engine::Node, role1)            \
  FIELD(engine::Node, role2)            \
  FIELD(engine::Node, role)             \
  FIELD(engine::Node, chat1)            \
  FIELD(engine::Node, chat2)            \
  FIELD(engine::Node, chat3)

class Level11 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void TimeFinish() override;

  // --- operations ---
  void ClickLeftDoor();
  void ClickMidDoor();
  void ClickRightDoor();
  void SetL11Paper();
  void SetL11AD1();
  void SetL11AD2();

  // --- set in the template ---
  SCENE_FIELDS(Level11, LEVEL11_SCENE)

  static constexpr float kKnockSeconds = 1.5f;

 private:
  enum class Door { Left, Mid };

  // A knock on `door`: it stops taking taps while line `label` shows in `bubble`.
  // A kept line stays shown when the bubble goes.
  void Knock(const engine::Handle<engine::Image>& door, int label, const engine::Handle<engine::Node>& bubble,
             bool keepLine = false);
  // The second knock on the right door: the flyer slides out and lands on the floor.
  void PushFlyerOut();
  // The first step of every ending but the time-out: `thing` goes under `door`.
  void SlideUnder(const engine::Sequence& seq, const engine::Handle<engine::Image>& thing, Door door) const;
  // The left door opens on the prisoner, at `at` of seq.
  void OpenLeftDoor(const engine::Sequence& seq, double at);
  // The line behind a door changes to `label`, and its bubble pops up, at `at` of seq.
  void Answer(const engine::Sequence& seq, double at, int hiddenLabel, int label,
              const engine::Handle<engine::Node>& bubble);
  void Fart() const;

  int n = 0;  // knocks on the right door
};

}  // namespace game
