/*
 * Plays a scene of three doors as timelines: a tap or a dropped item calls a handler, which builds
 * a new sequence whose callbacks swap pictures, lines and sounds at fixed seconds. The door taps
 * share Knock, which locks the door while its answer shows. The item handlers declare Failed or
 * Success first and then play the story, put together from SlideUnder, Answer and, for the left
 * door, OpenLeftDoor. The flyer links the two halves: the second knock on the right door runs
 * PushFlyerOut, which ends by letting it take touches.
 */
#include "game/levels/Level11.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Handle;
using engine::Image;
using engine::Node;
using engine::Vec2;

namespace {

// Where a thing pushed under the left or the middle door starts.
constexpr Vec2 kUnderLeftDoor{-275, 70};
constexpr Vec2 kUnderMidDoor{13, 70};

}  // namespace

const engine::TypeInfo& Level11::StaticType() {
  // The static reference is set on the first call and reused after it, so the handler names are
  // bound to their methods once.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level11>("Level11", &LevelBase::StaticType())
                                         .With(&Level11::AddSceneFields<>)
                                         .Handler("ClickLeftDoor", &Level11::ClickLeftDoor)
                                         .Handler("ClickMidDoor", &Level11::ClickMidDoor)
                                         .Handler("ClickRightDoor", &Level11::ClickRightDoor)
                                         .Handler("SetL11Paper", &Level11::SetL11Paper)
                                         .Handler("SetL11AD1", &Level11::SetL11AD1)
                                         .Handler("SetL11AD2", &Level11::SetL11AD2)
                                         .Build();
  return t;
}

void Level11::Init() {
  // Started before the base Init; it still belongs to the level and dies with it.
  engine::DoLocalMoveX(role1.Get(), -150, 1).SetEase(Ease::OutBack);
  LevelBase::Init();
}

// The door is locked before anything else, so a second tap cannot start another knock on it while
// this one runs. At kKnockSeconds the bubble shrinks away and the same door is unlocked; the other
// doors are not touched.
void Level11::Knock(const Handle<Image>& door, int label, const Handle<Node>& bubble, bool keepLine) {
  SetTouchable(door, false);
  ShowLabel(label, true);
  const engine::Sequence seq = NewTimeline();
  Bubble(seq, 0, bubble, 1);
  Bubble(seq, kKnockSeconds, bubble, 0);
  // Door and label are captured as copies, because this runs after Knock has returned and its
  // parameters are gone.
  seq.InsertCallback(kKnockSeconds, [this, door, label, keepLine] {
    if (!keepLine) ShowLabel(label, false);
    SetTouchable(door, true);
  });
}

void Level11::ClickLeftDoor() { Knock(image_LeftDoor, 0, chat1); }

void Level11::ClickMidDoor() { Knock(image_MidDoor, 3, chat2); }

void Level11::ClickRightDoor() {
  ++n;
  if (n == 1) {
    Knock(image_RightDoor, 4, chat3);
  } else if (n == 2) {
    SetStepNow(0);
    Knock(image_RightDoor, 5, chat3);
    PushFlyerOut();
  } else {
    Knock(image_RightDoor, 6, chat3, true);
  }
}

void Level11::PushFlyerOut() {
  Node* flyer = NodeOf(ad);
  const engine::Sequence seq = NewTimeline();
  // -1440 degrees is a whole number of turns: by the shortest way the flyer does not spin.
  seq.Insert(0, engine::DoLocalRotate(flyer, {0, 0, -1440}, 2));
  seq.Insert(0, engine::DoLocalMove(flyer, {210, 0}, 0.2f));
  seq.Insert(0.15, engine::DoScale(flyer, 1, 1));
  seq.Insert(0.15, engine::DoLocalMove(flyer, {-60, -180}, 1));
  // In front of the doors and the hero from here on.
  seq.InsertCallback(0.15, [this] { NodeOf(ad)->SetSiblingIndex(15); });
  // An even speed sideways with a growing speed downwards bends the last half second into a
  // falling curve that ends at (100, -435).
  seq.Insert(1.1, engine::DoLocalMoveX(flyer, 100, 0.5f).SetEase(Ease::Linear));
  seq.Insert(1.1, engine::DoLocalMoveY(flyer, -435, 0.5f).SetEase(Ease::InCubic));
  // 1.1 + 0.5 = 1.6, so the flyer takes touches from the moment its fall ends.
  seq.InsertCallback(1.6, [this] { SetTouchable(ad, true); });
}

// The thing is placed and shown at the call itself, not on seq, which fits because both tweens
// start at 0. It moves from y 70 to 0 in 1 s but has faded out by 0.8 s, so it vanishes before it
// stops.
void Level11::SlideUnder(const engine::Sequence& seq, const Handle<Image>& thing, Door door) const {
  const Vec2 at = door == Door::Left ? kUnderLeftDoor : kUnderMidDoor;
  NodeOf(thing)->SetLocalPosition({at.x, at.y, 0});
  Show(thing, true);
  seq.Insert(0, engine::DoLocalMoveY(NodeOf(thing), 0, 1));
  seq.Insert(0, engine::DoFade(thing.Get(), 0, 0.8f));
}

// One bubble serves several lines, chat1 for 0, 1 and 2, so the old line is hidden in the same
// callback that shows the new one; otherwise both would be up together.
void Level11::Answer(const engine::Sequence& seq, double at, int hiddenLabel, int label, const Handle<Node>& bubble) {
  seq.InsertCallback(at, [this, hiddenLabel, label] {
    ShowLabel(hiddenLabel, false);
    ShowLabel(label, true);
  });
  Bubble(seq, at, bubble, 1);
}

void Level11::OpenLeftDoor(const engine::Sequence& seq, double at) {
  seq.InsertCallback(at, [this] {
    PlayEffect(SoundName::effect_closedoor);
    Show(prisoner, false);
    Show(image_LeftDoor, false);
    Show(prisonerStand, true);
    Show(openedLeftDoor, true);
  });
}

// The slide ends at 1 s, just as the answer pops up; the bubble goes at 2, the door opens at 3 and
// the prisoner acts at 4.
void Level11::SetL11Paper() {
  Failed(0, 0, 6);
  const engine::Sequence seq = NewTimeline();
  SlideUnder(seq, img_Paper, Door::Left);
  Answer(seq, 1, 0, 1, chat1);
  Bubble(seq, 2, chat1, 0);
  OpenLeftDoor(seq, 3);
  seq.InsertCallback(4, [this] {
    PlayEffect(SoundName::effect_deep);
    Show(prisonerStand, false);
    Show(role1, false);
    Show(prisonerTakeRole, true);
    GetAchieve(1);
  });
}

void Level11::SetL11AD1() {
  Failed(0, 0, 7);
  const engine::Sequence seq = NewTimeline();
  SlideUnder(seq, ad, Door::Left);
  Answer(seq, 1, 0, 2, chat1);
  Bubble(seq, 2, chat1, 0);
  OpenLeftDoor(seq, 3);
  seq.InsertCallback(4, [this] {
    Show(prisonerAngry, true);
    Show(prisonerStand, false);
  });
  seq.InsertCallback(5, [this] {
    PlayEffect(SoundName::effect_hit);
    Show(prisonerAngry, false);
    Show(prisonerHit, true);
  });
  seq.Insert(5.2, engine::DoLocalMoveX(role1.Get(), -250, 0.5f));
  seq.InsertCallback(5.7, [this] {
    Show(role2, true);
    PlayEffect(SoundName::effect_fart);
    // Fart builds its own timeline, so its 1.2 s count from here: 5.7 + 1.2 = 6.9, just inside the
    // 7 passed to Failed.
    Fart();
    GetAchieve(2);
  });
}

void Level11::SetL11AD2() {
  Success(1, 1, 8);
  const engine::Sequence seq = NewTimeline();
  SlideUnder(seq, ad, Door::Mid);
  Answer(seq, 2, 3, 7, chat2);
  Bubble(seq, 3, chat2, 0);
  // Despite its name, openedRightDoor is the open picture for the middle door: it is swapped with
  // image_MidDoor here and swapped back at 5.7.
  seq.InsertCallback(3.7, [this] {
    PlayEffect(SoundName::effect_closedoor);
    Show(rabbit, false);
    Show(image_MidDoor, false);
    Show(rabbitStand, true);
    Show(openedRightDoor, true);
  });
  seq.InsertCallback(4.7, [this] {
    Show(rabbitStand, false);
    Show(rabbitRun, true);
  });
  // The run ends at 4.7 + 1 = 5.7, the moment the door shuts behind the hero. InBack draws the
  // rabbit back a little before it darts off.
  seq.Insert(4.7, engine::DoLocalMoveX(rabbitRun.Get(), 550, 1).SetEase(Ease::InBack));
  seq.InsertCallback(5.2, [] { PlayEffect(SoundName::effect_slipaway); });
  seq.InsertCallback(5.7, [this] {
    PlayEffect(SoundName::effect_closedoor);
    Show(role1, false);
    Show(openedRightDoor, false);
    Show(image_MidDoor, true);
    Show(role, true);
  });
  Answer(seq, 6.2, 7, 8, chat2);
  seq.InsertCallback(6.2, [this] { GetAchieve(0); });
}

// Fades in during the first second and out in the next 0.2 s, so the cloud is gone exactly when
// its 1.2 s of drifting and growing end.
void Level11::Fart() const {
  Node* cloud = NodeOf(img_Fart);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoLocalMove(cloud, {-80, -85}, 1.2f));
  seq.Insert(0, engine::DoScale(cloud, 1.2f, 1.2f));
  seq.Insert(0, engine::DoFade(img_Fart.Get(), 1, 1));
  seq.Insert(1, engine::DoFade(img_Fart.Get(), 0, 0.2f));
}

void Level11::TimeFinish() {
  Fart();  // no sound: it slips out quietly
  LevelBase::TimeFinish();
}

}  // namespace game
