#include "game/levels/Level2.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FrameAnimator.h"
#include "engine/ui/Image.h"
#include "game/level/Window_Bag.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Ease;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// Changes only the height and keeps x and z; a missing node is ignored.
void SetLocalY(Node* node, float y) {
  if (!node) return;
  Vec3 p = node->LocalPosition();
  p.y = y;
  node->SetLocalPosition(p);
}

}  // namespace

const engine::TypeInfo& Level2::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level2>("Level2", &LevelBase::StaticType())
                                         .With(&Level2::AddSceneFields<>)
                                         .Field("poleVault", &Level2::poleVault)
                                         .Handler("CutTree", &Level2::CutTree)
                                         .Handler("GetL3Spring", &Level2::GetL3Spring)
                                         .Handler("GetL3Board", &Level2::GetL3Board)
                                         .Handler("GiveRolePole", &Level2::GiveRolePole)
                                         .Handler("GiveRoleLog", &Level2::GiveRoleLog)
                                         .Handler("GiveRoleSpringPlate", &Level2::GiveRoleSpringPlate)
                                         .Build();
  return t;
}

// The wind-up pose shows at 0, the follow-through at 0.5, the callback runs at 0.7 and the
// standing hero returns at 1. Callers may add steps to the same sequence, timed against these
// marks.
void Level2::PlayCut(const engine::Sequence& seq, std::function<void()> atCut) {
  seq.InsertCallback(0, [this] {
    Show(roleCut1, true);
    Show(roleStand, false);
  });
  seq.InsertCallback(0.5, [this] {
    PlayEffect(SoundName::effect_sword);
    Show(cutEffect, true);
    Show(roleCut2, true);
    Show(roleCut1, false);
  });
  // The callback is moved into the closure because it runs well after this method has returned.
  seq.InsertCallback(0.7, [this, atCut = std::move(atCut)] {
    Show(cutEffect, false);
    atCut();
  });
  seq.InsertCallback(1, [this] {
    Show(roleStand, true);
    Show(roleCut2, false);
  });
}

void Level2::CutTree() {
  if (Window_Bag* bag = m_WindowBag.Get()) {
    // The bag may have nothing selected: only end or clear what is there.
    if (bag->m_IsDragItemNow) bag->DragEnd();
    if (bag->m_SelectedItem) bag->UnSelectItem();
  }
  // A spring still in the tree must not be tapped while it falls; it becomes touchable again at
  // 1.7. One already taken needs no locking.
  if (!springIsTook) SetTouchable(spring, false);
  const engine::Sequence seq = NewTimeline();
  // At the impact the spring becomes a child of the upper trunk, so it turns and drops with it. An
  // inactive spring has already been collected and is left where it is.
  PlayCut(seq, [this] {
    Show(tree, false);
    if (spring && spring->GetNode()->ActiveSelf()) spring->GetNode()->SetParent(treeUp.Get());
  });
  // The turn is relative and lasts from 1 to 1.5. The drop starts at 1.3 and ends at the same
  // moment, which leaves 0.2 seconds of rest before the pieces become touchable.
  seq.Insert(1, engine::DoLocalRotateBy(treeUp.Get(), {0, 0, -90}, 0.5f));
  seq.Insert(1.3, engine::DoLocalMove(treeUp.Get(), {-90, -100}, 0.2f));
  seq.InsertCallback(1.7, [this] {
    if (spring && spring->GetNode()->ActiveSelf()) SetTouchable(spring, true);
    SetTouchable(getL2Board, true);
    SetTouchable(getL2Log, true);
  });
}

// The pole reaches its target at 0.5, and at that instant the spring goes to the bag while the
// pole draws back and fades. Without a pole node the method returns early and no spring is handed
// out.
void Level2::PokeSpring(Vec2 from, float angle, Vec2 poke) {
  Node* stick = NodeOf(pole);
  if (!stick) return;
  stick->SetSiblingIndex(6);
  stick->SetLocalPosition({from.x, from.y, 0});
  stick->SetLocalEuler({0, 0, angle});
  stick->SetActive(true);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoLocalMove(stick, poke, 0.5f));
  seq.Insert(0.5, engine::DoLocalMove(stick, from, 0.5f));
  seq.Insert(0.5, engine::DoFade(pole.Get(), 0, 0.7f));
  seq.InsertCallback(0.5, [this] {
    Node* springNode = NodeOf(spring);
    if (!springNode) return;
    // The position is read while the spring is still in place and then passed to the bag along
    // with the item.
    const Vec3 springAt = springNode->WorldPosition();
    springNode->SetActive(false);
    if (Window_Bag* bag = m_WindowBag.Get()) bag->GetItem("L3Spring", true, springAt);
  });
}

void Level2::GetL3Spring() {
  // While the tree stands, the pole pokes 40 units straight up. After the cut it works at the
  // fallen crown, turned to -45 and moving 38 right and 27 up. The flag is needed only in the
  // first case, since CutTree has already run in the second.
  if (tree && tree->ActiveSelf()) {
    springIsTook = true;
    PokeSpring({-268, 175}, 10, {-268, 215});
  } else {
    PokeSpring({115, -150}, -45, {153, -123});
  }
}

void Level2::GetL3Board() {
  // The board is cut low, at the stump.
  SetLocalY(roleCut1.Get(), -129);
  SetLocalY(roleCut2.Get(), -129);
  SetLocalY(cutEffect.Get(), -32);
  // No further steps follow the cut, so the new timeline goes straight to PlayCut. At 0.7 the
  // stump disappears and its position goes with the board to the bag.
  PlayCut(NewTimeline(), [this] {
    Show(treeDown, false);
    Node* stump = treeDown.Get();
    if (Window_Bag* bag = m_WindowBag.Get(); bag && stump) bag->GetItem("L3Board", true, stump->WorldPosition());
  });
}

void Level2::GiveRolePole() {
  Failed(0, 0, 6);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    Show(roleStand, false);
    if (!poleVault.empty()) Show(poleVault[0], true);
  });
  // Frame 0 is shown at the start, so the loop begins at 1: frame 1 comes at 0.5, frame 2 at 0.6,
  // each hiding the one before. With no frames or a single one, the loop does nothing.
  for (size_t frame = 1; frame < poleVault.size(); ++frame)
    seq.InsertCallback(0.4 + 0.1 * static_cast<double>(frame), [this, frame] {
      Show(poleVault[frame - 1], false);
      Show(poleVault[frame], true);
    });
  Node* stick = NodeOf(pole);
  Node* flyer = NodeOf(roleFly);
  // At 1 the vault turns into a flight: the hero shrinks towards the upper part of the screen
  // while the pole, brought to the front, tumbles away separately.
  seq.InsertCallback(1, [this, stick] {
    PlayEffect(SoundName::effect_jump);
    if (stick) {
      stick->SetAsLastSibling();
      stick->SetLocalPosition({2.5f, -121, 0});
      stick->SetActive(true);
    }
    Show(roleFly, true);
  });
  seq.Insert(1, engine::DoScale(flyer, 0.4f, 1));
  seq.Insert(1, engine::DoLocalMove(flyer, {110, 390}, 1));
  seq.Insert(1, engine::DoLocalJump(stick, {200, -262}, 300, 1, 1));
  seq.Insert(1, engine::DoLocalRotate(stick, {0, 0, -80}, 1));
  seq.Insert(2, engine::DoScale(bang.Get(), 0.3f, 0.25f).SetEase(Ease::OutBack));
  seq.InsertCallback(2, [] { PlayEffect(SoundName::effect_crash); });
  seq.Insert(2.2, engine::DoShakeRotation(bang.Get(), 1, 30, 100, 90, true));
  // The falling figure takes over from the flying one at 3.15, and the cloud's new picture, its
  // exit and the shrinking of the impact mark start together. The drop lasts one second, so the
  // landing below belongs at 4.15.
  seq.InsertCallback(3.15, [this] {
    TakePicture(cloud.Get(), "CloudCry");
    Show(roleDown, true);
    Show(roleFly, false);
  });
  seq.Insert(3.15, engine::DoLocalMoveX(NodeOf(cloud), 500, 1));
  seq.Insert(3.15, engine::DoScale(bang.Get(), 0, 0.25f));
  seq.Insert(3.15, engine::DoLocalMove(roleDown.Get(), {117, -190}, 1));
  seq.Insert(3.15, engine::DoScale(roleDown.Get(), 1, 1));
  seq.InsertCallback(4.15, [this] {
    PlayEffect(SoundName::effect_fallintocement);
    Show(fallHeadOverHeals, true);
    Show(roleDown, false);
    GetAchieve(1);
  });
}

void Level2::GiveRoleLog() {
  Failed(0, 0, 6);
  Node* walker = roleStepOnLog.Get();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    Show(roleStand, false);
    Show(roleStepOnLog, true);
    SoundManager::Instance()->PlayEffect(SoundName::effect_run, true);
  });
  seq.Insert(0, engine::DoLocalMoveX(walker, 500, 1).SetEase(Ease::InBack));
  // Moving him under the level's own node keeps him from being carried along when the two scenes
  // slide over the next half second.
  seq.InsertCallback(1, [this] {
    if (Node* w = roleStepOnLog.Get()) w->SetParent(GetNode());
  });
  seq.Insert(1, engine::DoLocalMoveX(scene2.Get(), 750, 0.5f));
  seq.Insert(1, engine::DoLocalMoveX(scene1.Get(), -750, 0.5f));
  // He re-enters from the left once the scenes have changed places, and reaches the middle at 2.
  seq.InsertCallback(1.5, [this] {
    if (Node* w = roleStepOnLog.Get()) w->SetLocalPosition({-500, -190, 0});
  });
  seq.Insert(1.5, engine::DoLocalMoveX(walker, 0, 0.5f));
  // From 2 to 4 he stays in the middle while the scene slides beneath him, which makes him appear
  // to travel. The looped running sound stops at 4, when this slide ends.
  seq.Insert(2, engine::DoLocalMoveX(scene2.Get(), -460, 2).SetEase(Ease::Linear));
  seq.Insert(4, engine::DoLocalMoveX(log.Get(), 500, 0.5f));
  seq.InsertCallback(4, [] { SoundManager::Instance()->StopEffectLoop(); });
  seq.InsertCallback(4.5, [this] {
    TakePicture(roleBody.Get(), "RoleBody2");
    if (Node* w = roleStepOnLog.Get())
      if (auto* animator = w->GetComponent<engine::FrameAnimator>()) animator->SetBool("IsPlay", false);
  });
  // He goes back under the second scene before dropping, so that he takes his place among its
  // children for the fall.
  seq.InsertCallback(5, [this] {
    if (Node* w = roleStepOnLog.Get()) w->SetParent(scene2.Get(), true, 2);
    PlayEffect(SoundName::effect_scream);
    GetAchieve(2);
  });
  seq.Insert(5, engine::DoLocalMoveY(walker, -1500, 0.5f).SetEase(Ease::InBack));
  seq.Insert(5.3, engine::DoScale(bubble.Get(), 1, 0.2f).SetEase(Ease::OutBounce));
}

void Level2::GiveRoleSpringPlate() {
  Success(1, 1, 2.5f);
  Node* flyer = NodeOf(roleFly);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    Show(roleStand, false);
    Show(roleSquatDown, true);
    Show(springPlate, true);
  });
  seq.Insert(0, engine::DoScale(springPlate.Get(), 0.5f, 0.5f).SetEase(Ease::OutBack));
  seq.Insert(0, engine::DoLocalMoveY(roleSquatDown.Get(), -223, 0.5f).SetEase(Ease::OutBack));
  // GiveRolePole uses the same flying figure, so position and rotation are set afresh here before
  // it is shown.
  seq.InsertCallback(0.5, [this, flyer] {
    PlayEffect(SoundName::effect_jump);
    if (flyer) {
      flyer->SetLocalPosition({-85, -160, 0});
      flyer->SetLocalEuler({});
      flyer->SetActive(true);
    }
    Show(roleSquatDown, false);
  });
  seq.Insert(0.5, engine::DoLocalJump(flyer, {305, -165}, 500, 1, 1));
  seq.Insert(0.5, engine::DoScale(springPlate.Get(), 1, 0.2f).SetEase(Ease::OutBounce));
  // The jump begun at 0.5 lands at 1.5. The landing picture may differ in size from the flying
  // one, so the image is resized to it.
  seq.InsertCallback(1.5, [this] {
    if (engine::Image* image = roleFly.Get()) {
      TakePicture(image, "RoleJumpDown");
      image->SetNativeSize();
    }
    GetAchieve(0);
  });
}

}  // namespace game
