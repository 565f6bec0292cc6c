#pragma once
// Level 4: the hero and his classmate doze at their desks while a bad smell
// pulses through the classroom and the teacher wants to know who made it.
// Mopping the smell away with his mouth covered and opening the window, in
// either order, clears the air; mopping it up breathing freely makes him
// dizzy, answering the teacher ends in tears.
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace game {

#define LEVEL4_SCENE(FIELD, OPTIONAL)  \
  FIELD(engine::Node, odor1)           \
  FIELD(engine::Node, odor2)           \
  FIELD(engine::Node, glass)           \
  FIELD(engine::Node, wind)            \
  FIELD(engine::Node, roleSleep)       \
  FIELD(engine::Node, roleSitUp)       \
  FIELD(engine::Node, roleCoverMouth)  \
  FIELD(engine::Node, roleDizzy)       \
  FIELD(engine::Node, roleCry)         \
  FIELD(engine::Node, classmateSleep)  \
  FIELD(engine::Node, classmateSitUp)  \
  FIELD(engine::Node, surpriseEffect1) \
  FIELD(engine::Node, surpriseEffect2) \
  FIELD(engine::Node, chatBG)          \
  FIELD(engine::Node, roleChatBG)

class Level4 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void TimeFinish() override;

  // --- operations ---
  void OpenWindow();
  void SetL7Mop();
  void ClickChatBG();

  // The won ending, reached from OpenWindow and SetL7Mop. It plays once, and
  // never once the level has ended: the window's late step and the mop can
  // both reach it, and a time-out may come first.
  void Success();
  using LevelBase::Success;

  // --- set in the template ---
  SCENE_FIELDS(Level4, LEVEL4_SCENE)

  static constexpr float kGlassOpenX = -330;

 private:
  // Flips the teacher's bubble starting at `at` of seq: it shrinks away, the
  // labels change, and it grows back.
  void FlipBubble(const engine::Sequence& seq, double at, std::function<void()> change);
  // The hero wakes and sits up, his hand off his mouth.
  void WakeUp();

  bool isSetMop = false;
  bool isOpenWindow = false;
  engine::Sequence odorSeq;
  engine::Sequence mainSeq;
};

}  // namespace game
