/*
 * Runs the shower scene, in which both men must be covered in foam before the hero picks up the
 * soap. The shampoo works only while the water is off: a shot at a head then fades in one more
 * foam picture, and the last ones mark that man as covered. With the water on, or aimed at a body,
 * it starts a fight and fails the level. PickUpSoap reads the foam and cover flags and plays one
 * of four endings.
 */
#include "game/levels/Level18.h"

#include <cstddef>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/levels/SoapSlip.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Ease;

namespace {
constexpr float kFlight = 0.5f;  // the shampoo's way to a head or a body

// Clears the alpha but leaves the node active, unlike Show with false; FightAt hides the person
// properly later.
void MakeInvisible(engine::Image* person) {
  if (person) person->SetColor({1, 1, 1, 0});
}
}  // namespace

const engine::TypeInfo& Level18::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level18>("Level18", &LevelBase::StaticType())
                                         .With(&Level18::AddSceneFields<>)
                                         .Field("leftBubble", &Level18::leftBubble)
                                         .Field("rightBubble", &Level18::rightBubble)
                                         .Handler("CloseWater", &Level18::CloseWater)
                                         .Handler("OpenWater", &Level18::OpenWater)
                                         .Handler("UseShampooToHead1", &Level18::UseShampooToHead1)
                                         .Handler("UseShampooToHead2", &Level18::UseShampooToHead2)
                                         .Handler("UseShampooToLeft", &Level18::UseShampooToLeft)
                                         .Handler("UseShampooToRight", &Level18::UseShampooToRight)
                                         .Handler("PickUpSoap", &Level18::PickUpSoap)
                                         .Build();
  return t;
}

void Level18::Init() {
  LevelBase::Init();
  const engine::Sequence seq = NewTimeline();
  // The braced nodes are matched by position, so their order matters. The shampoo is made
  // touchable by the callback handed over here.
  PlaySoapSlip(seq, {takeAShower, role, roleScare, soap, soapJump}, [this] { SetTouchable(getL18Shampoo, true); });
}

void Level18::CloseWater() {
  // The flag changes at once, while the tap for turning the water on again comes a second later.
  isWaterClosed = true;
  NewTimeline().InsertCallback(1, [this] { SetTouchable(openWater, true); });
}

void Level18::WashOff(const Bubbles& bubble) const {
  for (const engine::Handle<engine::Image>& b : bubble) engine::DoFade(b.Get(), 0, 1);
}

void Level18::OpenWater() {
  isWaterClosed = false;
  if (leftHasBubble) WashOff(leftBubble);
  if (rightHasBubble) WashOff(rightBubble);
  // The wait is as long as the fade in WashOff, so the heads and bodies become tappable when the
  // foam is gone.
  NewTimeline().InsertCallback(1, [this] {
    // Pointers to the handles go into the list, so no handle is copied just for the loop.
    for (const engine::Handle<engine::Image>* tappable : {&head1, &head2, &body1, &body2, &closeWater})
      SetTouchable(*tappable, true);
  });
}

void Level18::FightAt(const engine::Sequence& seq, double at, const engine::Handle<engine::Image>& person) {
  // The person is captured by value because the callback runs after the caller has returned.
  // Besides the man, the picture of the hero with the shampoo is replaced by the fight.
  seq.InsertCallback(at, [this, person] {
    Show(person, false);
    Show(roleUseShampoo, false);
    Show(fight, true);
    GetAchieve(2);
  });
}

// The answer to shampooing a head under running water: the bottle flies, the man turns angry at
// 0.5 s and the fight breaks out at 1.5 s. The target is given in local coordinates, whereas
// UseShampooToHead takes a world position.
void Level18::HeadUnderWater(const engine::Handle<engine::Image>& person,
                             const engine::Handle<engine::Node>& personAngry,
                             const engine::Handle<engine::Node>& toWhere, engine::Vec2 to) {
  Failed(0, 0, 3);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [toWhere] { Show(toWhere, true); });
  seq.Insert(0, engine::DoLocalMove(toWhere.Get(), to, kFlight).SetEase(Ease::Linear));
  seq.InsertCallback(kFlight, [person, personAngry] {
    Show(personAngry, true);
    MakeInvisible(person.Get());
  });
  FightAt(seq, 1.5, person);
}

void Level18::UseShampooToHead1() {
  // Leaves before the foam flag is touched, as no foam is made under running water.
  if (!isWaterClosed) return HeadUnderWater(person1, person1Angry, toLeftHead, {-285, 177});
  UseShampooToHead(head1, leftBubble, toLeftHead, NodeOf(head1)->WorldPosition());
  leftHasBubble = true;
}

void Level18::UseShampooToHead2() {
  if (!isWaterClosed) return HeadUnderWater(person2, person2Angry, toRightHead, {278, 208});
  UseShampooToHead(head2, rightBubble, toRightHead, NodeOf(head2)->WorldPosition());
  rightHasBubble = true;
}

// Sends the bottle to the head and, on landing, fades in the first foam picture that is not yet
// fully opaque. One use adds one picture, so the alpha values themselves count the uses.
void Level18::UseShampooToHead(const engine::Handle<engine::Image>& head, const Bubbles& bubble,
                               const engine::Handle<engine::Node>& toWhere, engine::Vec3 targetPos) {
  // Remembered before the flight, because the same bottle node is used for the next shot and has
  // to start from here again.
  const engine::Vec3 home = toWhere.Get()->LocalPosition();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [toWhere] { Show(toWhere, true); });
  seq.Insert(0, engine::DoMove(toWhere.Get(), targetPos, kFlight).SetEase(Ease::Linear));
  // The foam list is held by reference: both callers pass a member of the level, which outlives
  // the call. The handles are captured by value.
  seq.InsertCallback(kFlight, [this, head, &bubble, toWhere, home] {
    Show(toWhere, false);
    toWhere.Get()->SetLocalPosition(home);
    if (!isWaterClosed) return;  // the water came back on while the shampoo flew
    for (size_t i = 0; i < bubble.size(); ++i) {
      engine::Image* b = bubble[i].Get();
      // With alphas 1, 1, 0, 0 the first two are passed over and the third is filled.
      if (!b || b->Alpha() >= 1) continue;
      // The fade must not take longer than kFlight. The head can be tapped again at once, and the
      // next bottle, landing 0.5 s later, has to find this picture filled.
      engine::DoFade(b, 1, 0.5f);
      // Pictures 0 to 2 leave the head open for more shampoo; from index 3 on the man counts as
      // covered and the head is not made touchable again.
      if (i < 3) {
        SetTouchable(head, true);
      } else if (NodeOf(bubble[i])->Parent() && NodeOf(bubble[i])->Parent()->Name() == "Image_Person1") {
        // The side is told by the name of the picture's parent, so renaming that node in the
        // template would make the left man count as the right one.
        leftIsCovered = true;
        // A covered body takes no more taps, since shampoo on a body fails the level.
        SetTouchable(body1, false);
        SetStepNow(3);
      } else {
        rightIsCovered = true;
        SetTouchable(body2, false);
        SetStepNow(4);
      }
      // Stops after one picture, or a single shot would fill the whole list.
      return;
    }
  });
}

void Level18::UseShampooToLeft() {
  UseShampooToBody(person1, person1Angry, toLeft, leftTarget, leftTarget.Get()->WorldPosition());
}

void Level18::UseShampooToRight() {
  UseShampooToBody(person2, person2Angry, toRight, rightTarget, rightTarget.Get()->WorldPosition());
}

// Shampoo on a body fails whether the water is on or off. The bottle gives way to the target node
// when it lands, and the angry man has 1 s before the fight.
void Level18::UseShampooToBody(const engine::Handle<engine::Image>& person,
                               const engine::Handle<engine::Node>& personAngry,
                               const engine::Handle<engine::Node>& toWhere, const engine::Handle<engine::Node>& target,
                               engine::Vec3 targetPos) {
  Failed(0, 0, 4);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [toWhere] { Show(toWhere, true); });
  seq.Insert(0, engine::DoMove(toWhere.Get(), targetPos, kFlight).SetEase(Ease::Linear));
  seq.InsertCallback(kFlight, [person, personAngry, toWhere, target] {
    Show(toWhere, false);
    Show(target, true);
    Show(personAngry, true);
    MakeInvisible(person.Get());
  });
  FightAt(seq, 1.5, person);
}

void Level18::PickUpSoap() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    Show(roleScare, false);
    Show(roleUseShampoo, false);
    Show(roleBentDown1, true);
  });
  // The only winning case: foam on both is not enough, both have to be covered.
  if (leftIsCovered && rightIsCovered) {
    // The result window starts its own sound; the follow-up silences the effects after it.
    Success(1, 1, 10, [] { SoundManager::Instance()->StopEffect(); });
    seq.InsertCallback(1, [this] {
      Show(roleBentDown1, false);
      Show(soapJump, false);
      Show(role, true);
      Show(soap, true);
    });
    seq.InsertCallback(2, [this] {
      Show(role, false);
      Show(soap, false);
    });
    seq.Insert(2, engine::DoFade(roleLeave.Get(), 1, 0.5f));
    seq.Insert(2.5, engine::DoLocalMoveX(NodeOf(roleLeave), -500, 1).SetEase(Ease::Linear));
    seq.Insert(3.5, engine::DoLocalMoveX(scene1.Get(), 750, 1));
    // The second scene slides in during the same second as the first slides out, and the hero's
    // other node starts walking there when both have stopped.
    seq.Insert(3.5, engine::DoLocalMoveX(scene2.Get(), 0, 1));
    seq.Insert(4.5, engine::DoLocalMoveX(roleLeave2.Get(), 210, 2).SetEase(Ease::Linear));
    // The hand moves during the last half second of the walk and finishes turning at 6.5 s, just
    // as the surprised picture takes over.
    seq.Insert(6, engine::DoLocalMove(hand.Get(), {342, 137}, 0.3f));
    seq.Insert(6.3, engine::DoLocalRotate(hand.Get(), {0, 0, 10}, 0.2f));
    seq.InsertCallback(6.5, [this] {
      // The hand becomes a child of roleSurprise so that it goes along with the jump to 400 at 7.5
      // s.
      Show(roleSurprise, true);
      Show(roleLeave2, false);
      hand.Get()->SetParent(roleSurprise.Get());  // keeps its place on the screen
    });
    seq.InsertCallback(7.5, [this] {
      PlayEffect(SoundName::effect_fucker);
      Show(surpriseEffect, false);
      GetAchieve(0);
    });
    seq.Insert(7.5, engine::DoLocalMoveX(roleSurprise.Get(), 400, 0.1f));
    seq.Insert(7.5, engine::DoScale(moveBubble.Get(), 1.0f, 0.2f).SetEase(Ease::OutBounce));
    return;
  }
  Failed(0, 0, 2);
  // These two helpers are copied into the callbacks below, which run after this method has ended;
  // besides the level pointer they hold nothing.
  const auto menSmile = [this](bool left, bool right) {
    if (left) {
      Show(person1Smile, true);
      Show(person1, false);
    }
    if (right) {
      Show(person2Smile, true);
      Show(person2, false);
    }
  };
  const auto heroSeen = [this] {
    Show(roleBentDown2, true);
    Show(roleBentDown1, false);
  };
  engine::Node* left = NodeOf(person1);
  engine::Node* right = NodeOf(person2);
  if (leftHasBubble && rightHasBubble) {
    WashOff(leftBubble);
    WashOff(rightBubble);
    // The men wait for the foam to fade, which takes the first second, and move only then.
    seq.Insert(1, engine::DoLocalMoveX(left, -80, 0.5f));
    seq.Insert(1, engine::DoLocalMoveX(right, 130, 0.5f));
    seq.InsertCallback(1.5, [this, menSmile, heroSeen] {
      menSmile(true, true);
      heroSeen();
      GetAchieve(1);
    });
  } else if (leftHasBubble || rightHasBubble) {
    // The man without foam turns first, the foamy one after him.
    WashOff(leftHasBubble ? leftBubble : rightBubble);
    // With foam only on the left man, first is the right one and firstIsLeft is false: he moves to
    // 130 and smiles at 0.5 s, and the left man moves to -80 and smiles at 1.5 s, after his foam
    // has faded.
    engine::Node* first = leftHasBubble ? right : left;
    engine::Node* second = leftHasBubble ? left : right;
    const bool firstIsLeft = !leftHasBubble;
    seq.Insert(0, engine::DoLocalMoveX(first, firstIsLeft ? -80 : 130, 0.5f));
    seq.InsertCallback(0.5, [menSmile, heroSeen, firstIsLeft] {
      menSmile(firstIsLeft, !firstIsLeft);
      // The first smile is enough for the hero to be seen, so his picture changes here and not
      // again with the second man.
      heroSeen();
    });
    seq.Insert(1, engine::DoLocalMoveX(second, firstIsLeft ? 130 : -80, 0.5f));
    seq.InsertCallback(1.5, [menSmile, firstIsLeft] { menSmile(!firstIsLeft, firstIsLeft); });
  } else {
    // No foam has to fade here, so both men move half a second sooner than when both have foam.
    seq.Insert(0.5, engine::DoLocalMoveX(left, -80, 0.5f));
    seq.Insert(0.5, engine::DoLocalMoveX(right, 130, 0.5f));
    seq.InsertCallback(1, [this, menSmile, heroSeen] {
      PlayEffect(SoundName::effect_surprise);
      menSmile(true, true);
      heroSeen();
      GetAchieve(1);
    });
  }
}

}  // namespace game
