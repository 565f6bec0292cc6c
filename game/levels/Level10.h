#pragma once
// Level 10: an old man topples over in front of the hero, who is handed a
// phone. The police blame him; the friend takes fright and runs; the street
// toughs bring a big fan. Blown at the tree, the fan's whirlwind rips it out;
// blown at the clouds, it clears them so the sun comes out, and once the
// parasol is taken away from the old man the heat gets him up by himself
// and the hero slips away.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL10_SCENE(FIELD, OPTIONAL) \
  FIELD(engine::Image, img_police)     \
  FIELD(engine::Image, img_Friend)     \
  FIELD(engine::Image, img_tree2)      \
  FIELD(engine::Image, img_tree3)      \
  FIELD(engine::Image, img_Shadow1)    \
  FIELD(engine::Image, img_Shadow2)    \
  FIELD(engine::Image, stent)          \
  FIELD(engine::Image, oldManDown2)    \
  FIELD(engine::Image, oldManDown3)    \
  FIELD(engine::Node, cloud1)          \
  FIELD(engine::Node, cloud2)          \
  FIELD(engine::Node, tree)            \
  FIELD(engine::Node, oldManDown)      \
  FIELD(engine::Node, huangMao1)       \
  FIELD(engine::Node, huangMao2)       \
  FIELD(engine::Node, friendScare)     \
  FIELD(engine::Node, roleWalk)        \
  FIELD(engine::Node, roleSurprise)    \
  FIELD(engine::Node, roleScare)       \
  FIELD(engine::Node, roleThinking)    \
  FIELD(engine::Node, roleCall)        \
  FIELD(engine::Node, roleRun)         \
  FIELD(engine::Node, tornado2)        \
  FIELD(engine::Node, treeUp)          \
  FIELD(engine::Node, oldManStand)     \
  FIELD(engine::Node, chat1)           \
  FIELD(engine::Node, chat2)           \
  FIELD(engine::Node, chat3)           \
  FIELD(engine::Node, chat4)           \
  FIELD(engine::Node, chat5)           \
  FIELD(engine::Node, chat6)

class Level10 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  // --- calls made on the phone (L10Phone) ---
  void Call110();  // the police
  void Call360();  // the friend
  void Call666();  // the street toughs

  // --- operations ---
  void Tornado1();
  void Tornado2();
  void RemoveStent();

  // --- set in the template ---
  SCENE_FIELDS(Level10, LEVEL10_SCENE)

  static constexpr float kShadeAlpha = 120.0f / 255.0f;

 private:
  void PlayOpening();
  // On seq: the hero picks up the phone at 0, says dialogue line `label` in
  // the phone bubble from `talkAt` and puts the phone down at `until`.
  void PhoneTalk(const engine::Sequence& seq, double talkAt, double until, int label);
  // The thought bubble goes away if it is still fully shown.
  void HideThoughtIfShown() const;

  bool appear = false;  // the friend has come once
};

}  // namespace game
