/*
 * Carries the level from buying sticks to the throw of the money that decides it. Handing one to
 * the child makes him leave, and once the man has sat down the trouser pocket and the shake
 * gesture both become available. Update polls the shake and calls DropMoney, which closes both
 * options and lets the note fall until it can be tapped. ThrowMoney then reads whether the child
 * is still shown to choose the ending, so hiding him matters beyond the animation.
 */
#include "game/levels/Level20.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/level/Window_Bag.h"

namespace game {

using engine::Ease;
using engine::Node;

const engine::TypeInfo& Level20::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level20>("Level20", &LevelBase::StaticType())
                                         .With(&Level20::AddSceneFields<>)
                                         .RequiredField("tanghulu", &Level20::tanghulu)
                                         .Handler("SetL22Money", &Level20::SetL22Money)
                                         .Handler("GiveTanghuluToChild", &Level20::GiveTanghuluToChild)
                                         .Handler("GiveTanghuluToPerson", &Level20::GiveTanghuluToPerson)
                                         .Handler("ClickTrouserPocket", &Level20::ClickTrouserPocket)
                                         .Handler("DropMoney", &Level20::DropMoney)
                                         .Handler("ThrowMoney", &Level20::ThrowMoney)
                                         .Handler("ClickDrop", &Level20::ClickDrop)
                                         .Build();
  return t;
}

void Level20::Init() {
  LevelBase::Init();
  if (Window_Bag* bag = m_WindowBag.Get()) bag->GetItem("L22Money", false);
  // On a timeline of the level, so that opening the level does not complete the ride.
  NewTimeline().Insert(0, engine::DoLocalMoveX(street.Get(), -375, 30).SetEase(Ease::Linear));
}

void Level20::Update() {
  // The flag comes first, so the shake is polled only while the gesture is open and the level is
  // still running.
  if (canShanke && !HasEnded() && shake.Poll()) DropMoney();
}

void Level20::SetL22Money() {
  // Nothing left on offer: nothing to take (the template offers more sticks than can be bought).
  if (tanghulu.empty()) return;
  // A random remaining stick is hidden and then erased, so it cannot be drawn twice: with three
  // left, one goes and the next call chooses between two. The empty check above also keeps the
  // erase from getting the end iterator.
  const auto taken = tanghulu.begin() + engine::Random::Instance().Index(static_cast<int>(tanghulu.size()));
  Show(*taken, false);
  tanghulu.erase(taken);
}

void Level20::GiveTanghuluToChild() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    Show(child, false);
    Show(childLeave, true);
    PlayEffect(SoundName::effect_childlaugh);
  });
  seq.Insert(0, engine::DoLocalMoveX(childLeave.Get(), -500, 1).SetEase(Ease::InBack));
  seq.Insert(1, engine::DoFade(personStand.Get(), 0, 0.1f));
  seq.InsertCallback(1.1, [this] {
    PlayEffect(SoundName::effect_sinistersmile);
    Show(personSmile, true);
    Show(halfMoney, true);
    Show(roleAngry, true);
    Show(roleStand, false);
  });
  // Twenty passes of 0.08 seconds take 1.6, so the head bobs from 1.1 to 2.7 and stops before he
  // sits at 3.1. The even number of passes brings it back to its starting height.
  seq.Insert(1.1,
             engine::DoLocalMoveY(head.Get(), 156, 0.08f).SetEase(Ease::Linear).SetLoops(20, engine::LoopType::Yoyo));
  // The pocket and the shake open in the same step, since they are alternatives: tapping fails the
  // level, shaking brings the money down.
  seq.InsertCallback(3.1, [this] {
    Show(personSit, true);
    Show(personSmile, false);
    SetTouchable(clickTrouserPocket, true);
    canShanke = true;
    shake.Rearm();
  });
}

void Level20::GiveTanghuluToPerson() {
  Failed(0, 0, 1);
  GetAchieve(2);
}

void Level20::ClickTrouserPocket() {
  Failed(0, 0, 2);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0.5, [this] {
    Show(roleAngry, false);
    Show(roleScare, true);
  });
}

void Level20::DropMoney() {
  // Clearing the flag first keeps Update from calling this again on later frames while the note is
  // falling.
  canShanke = false;
  shake.Disarm();
  engine::DoShakePosition(MainCamera(), 1.5f, 20, 20, 90, true).SetLoops(2, engine::LoopType::Yoyo);
  SetStepNow(2);
  SetTouchable(clickTrouserPocket, false);
  Show(halfMoney, false);
  Show(money, true);
  Node* falling = money.Get();
  const engine::Sequence seq = NewTimeline();
  // The note jumps out in 0.1 seconds, then flutters and sinks together for 2.5 because the second
  // move is joined to the shake. It becomes touchable at 2.6, when it has come to rest.
  seq.Append(engine::DoLocalMove(falling, {-150, -13}, 0.1f));
  seq.Append(engine::DoShakePosition(falling, 2.5f, 50, 2, 90, true).SetEase(Ease::Linear));
  seq.Join(engine::DoLocalMoveY(falling, -235, 2.5f));
  seq.AppendCallback([this] { SetTouchable(clickMoney, true); });
}

void Level20::ThrowMoney() {
  if (Node* thrown = money.Get()) thrown->SetLocalPosition({230, -340, thrown->LocalPosition().z});
  Show(money, true);
  const engine::Sequence seq = NewTimeline();
  // A child still on the scene means the man is standing: he stoops, the money vanishes and he
  // stands up again, which fails the level. Once the child has left, the man is sitting, so the
  // winning branch hides that figure instead and seats the hero a second later.
  if (IsShown(child)) {
    Failed(0, 0, 3);
    seq.InsertCallback(1, [this] {
      Show(personStand, false);
      Show(personDown, true);
    });
    seq.InsertCallback(2, [this] {
      Show(money, false);
      Show(personDown, false);
      Show(personStand, true);
      GetAchieve(1);
    });
    return;
  }
  Success(1, 1, 3);
  seq.InsertCallback(1, [this] {
    Show(personDown, true);
    Show(personSit, false);
  });
  seq.InsertCallback(2, [this] {
    Show(roleAngry, false);
    Show(roleSit, true);
    GetAchieve(0);
  });
}

}  // namespace game
