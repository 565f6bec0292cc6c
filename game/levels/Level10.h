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

namespace engine {
class Image;
}

namespace game {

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
  engine::Handle<engine::Image> img_police;
  engine::Handle<engine::Image> img_Friend;
  engine::Handle<engine::Image> img_tree2;
  engine::Handle<engine::Image> img_tree3;
  engine::Handle<engine::Image> img_Shadow1;
  engine::Handle<engine::Image> img_Shadow2;
  engine::Handle<engine::Image> stent;
  engine::Handle<engine::Image> oldManDown2;
  engine::Handle<engine::Image> oldManDown3;
  engine::Handle<engine::Node> cloud1;
  engine::Handle<engine::Node> cloud2;
  engine::Handle<engine::Node> tree;
  engine::Handle<engine::Node> oldManDown;
  engine::Handle<engine::Node> huangMao1;
  engine::Handle<engine::Node> huangMao2;
  engine::Handle<engine::Node> friendScare;
  engine::Handle<engine::Node> roleWalk;
  engine::Handle<engine::Node> roleSurprise;
  engine::Handle<engine::Node> roleScare;
  engine::Handle<engine::Node> roleThinking;
  engine::Handle<engine::Node> roleCall;
  engine::Handle<engine::Node> roleRun;
  engine::Handle<engine::Node> tornado2;
  engine::Handle<engine::Node> treeUp;
  engine::Handle<engine::Node> oldManStand;
  engine::Handle<engine::Node> chat1;
  engine::Handle<engine::Node> chat2;
  engine::Handle<engine::Node> chat3;
  engine::Handle<engine::Node> chat4;
  engine::Handle<engine::Node> chat5;
  engine::Handle<engine::Node> chat6;

  static constexpr float kBubbleSeconds = 0.2f;
  static constexpr float kShadeAlpha = 120.0f / 255.0f;

 private:
  void PlayOpening();
  // On seq: the hero picks up the phone at 0, says dialogue line `label` in
  // the phone bubble from `talkAt` and puts the phone down at `until`.
  void PhoneTalk(const engine::Sequence& seq, double talkAt, double until, int label);
  void Bubble(const engine::Sequence& seq, double at, const engine::Handle<engine::Node>& chat, float scale) const;
  void ShowLabel(int label, bool shown) const;
  void PauseCountdown() const;
  void ResumeCountdown() const;
  static void SetInputBlocked(bool blocked);
  // A call scene is over: input comes back, unless the level has ended meanwhile.
  void EndCallScene() const;
  // The thought bubble goes away if it is still fully shown.
  void HideThoughtIfShown() const;

  bool appear = false;  // the friend has come once
};

}  // namespace game
