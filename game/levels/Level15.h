#pragma once
// Level 15: the hero stands in a moving bus and wants a seat. The magazine
// gets the first passenger up, and he drops his medicine; the hero's friend
// takes his seat and eats. The medicine makes the friend fart: with the
// window shut the cloud drives the big passenger off his two seats, and once
// the window is opened to let the smell out, a seat is the hero's. Sitting
// down in the smell leaves him dizzy, and a window open too early lets the
// cloud escape before it does its work.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL15_SCENE(FIELD, OPTIONAL) \
  FIELD(engine::Node, window)          \
  FIELD(engine::Image, openWindow)     \
  FIELD(engine::Image, closeWindow)    \
  FIELD(engine::Image, ClickSit1)      \
  FIELD(engine::Image, ClickSit2)      \
  FIELD(engine::Image, person1Sit)     \
  FIELD(engine::Image, person1Stand)   \
  FIELD(engine::Image, getL15Medicine) \
  FIELD(engine::Image, friendStand)    \
  FIELD(engine::Image, friendSit)      \
  FIELD(engine::Node, friendEat)       \
  FIELD(engine::Node, friendSit2)      \
  FIELD(engine::Node, person2Sit)      \
  FIELD(engine::Node, person2Surprise) \
  FIELD(engine::Node, person2Run)      \
  FIELD(engine::Image, fart1)          \
  FIELD(engine::Image, fart2)          \
  FIELD(engine::Node, fart3)           \
  FIELD(engine::Node, roleStand)       \
  FIELD(engine::Node, roleSit)         \
  FIELD(engine::Node, roleDizzy)       \
  FIELD(engine::Node, street)

class Level15 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  // --- operations ---
  void ClickOpenWindow();
  void ClickCloseWindow();
  void SetL15Magazine();
  void SetL15Medicine();
  void ClickSit();

  // --- set in the template ---
  SCENE_FIELDS(Level15, LEVEL15_SCENE)

  static constexpr float kCloudAlpha = 200.0f / 255.0f;

 private:
  // The smell cloud leaves through the open window: it rises, shrinks and fades over 1 s.
  void CloudEscapes();
  // The friend's eating loop: 20 passes of 2 s, the medicine tappable at each.
  void StartEating();

  bool isOpen = false;       // the window is open, from the moment it starts opening
  bool useMedicine = false;  // the medicine has been given to the friend
  engine::Sequence seq1;     // the eating loop
};

}  // namespace game
