/*
 * Runs a night scene in which a timed opening hands over to the player at 3 s, when the shake
 * detector is armed and the mask stops taking touches. From then on Update turns a shake into
 * BreakBed, and the handlers play the endings. Whether ToiletLid1 is shown is the only record that
 * the leak is plugged, and GoToBrokenBed reads it to choose between success and failure. The
 * opening lives in the field seq so that BreakBed can stop it; the endings use local timelines.
 */
#include "game/levels/Level12.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Vec3;

const engine::TypeInfo& Level12::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level12>("Level12", &LevelBase::StaticType())
                                         .With(&Level12::AddSceneFields<>)
                                         .Handler("BreakBedTest", &Level12::BreakBedTest)
                                         .Handler("SetL9ToiletLid", &Level12::SetL9ToiletLid)
                                         .Handler("ClickToilet", &Level12::ClickToilet)
                                         .Handler("GoToBed", &Level12::GoToBed)
                                         .Handler("GoToBrokenBed", &Level12::GoToBrokenBed)
                                         .Build();
  return t;
}

// The shake is disarmed until the opening reaches 3 s, so moving the phone during the first steps
// cannot break the bed.
void Level12::Init() {
  LevelBase::Init();
  shake.Disarm();
  seq = NewTimeline();
  seq.InsertCallback(1, [this] {
    Show(rain, true);
    SoundManager::Instance()->PlayEffect(SoundName::effect_rain, true);
  });
  seq.InsertCallback(2, [this] {
    Show(roleSleep, false);
    Show(roleWake, true);
  });
  seq.InsertCallback(3, [this] {
    SetTouchable(mask, false);
    shake.Rearm();
    Show(roleWake, false);
    Show(roleStand, true);
  });
}

// The tests run left to right, so the detector is polled only while it is armed and no ending has
// been declared.
void Level12::Update() {
  // An ending already decided the play: a shake behind it changes nothing.
  if (shake.Armed() && !HasEnded() && shake.Poll()) BreakBed();
}

// Disarming comes first, so one shake breaks the bed once. GoToBed also calls this from its own
// timeline, after Failed, when Update no longer reacts to shakes.
void Level12::BreakBed() {
  shake.Disarm();
  SetStepNow(2);
  // Two loops of 1.5 s make 3 s of shaking. Without a main camera the effect is skipped and the
  // bed still breaks.
  if (Node* camera = MainCamera()) engine::DoShakePosition(camera, 1.5f, 20, 20, 90, true).SetLoops(2, LoopType::Yoyo);
  // Killing the opening drops its callbacks still to come, such as the one at 3 s that would rearm
  // the shake and show roleStand.
  if (seq.IsPlaying()) seq.Kill();
  Show(bed, false);
  Show(brokenBed, true);
}

// Stops both halves of the rain, picture and looping sound; RainAgain brings both back when the
// lid comes loose.
void Level12::SetL9ToiletLid() {
  Show(ToiletLid1, true);
  Show(rain, false);
  SoundManager::Instance()->StopEffectLoop();
}

void Level12::ClickToilet() {
  Failed(0, 0, 6.5f);
  Node* bowl = toilet.Get();
  const engine::Sequence s = NewTimeline();
  s.InsertCallback(0, [this] {
    Show(roleStand, false);
    Show(roleSleepOnToilet, true);
  });
  // The bowl shakes from 1 to 3, rises from 3 to 4 and is thrown aside from 4. These follow each
  // other without overlap, so no two tweens set its position at once.
  s.Insert(1, engine::DoShakePosition(bowl, 2, 10, 100, 90, true));
  s.InsertCallback(2, [this] {
    Show(roleWakeOnToilet, true);
    Show(roleSleepOnToilet, false);
  });
  s.InsertCallback(3, [this] {
    SoundManager::Instance()->PlayEffect(SoundName::effect_water, true);
    Show(splash, true);
  });
  s.Insert(3, engine::DoLocalMoveY(bowl, 245, 1).SetEase(Ease::InSine));
  s.Insert(3, engine::DoLocalMoveY(splash.Get(), -25, 0.8f));
  s.Insert(3, engine::DoFillAmount(waterColumn.Get(), 1, 0.8f));
  s.InsertCallback(4, [this] {
    GetAchieve(1);
    PlayEffect(SoundName::effect_hitwall);
    Show(roleWakeOnToilet, false);
    Show(BrokenCeiling, true);
    Show(roleFly, true);
  });
  Node* flyer = roleFly.Get();
  s.Insert(4, engine::DoLocalRotate(flyer, {0, 0, 8}, 0.5f).SetEase(Ease::Linear));
  s.Insert(4.5, engine::DoLocalRotate(flyer, {0, 0, -8}, 1).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo));
  s.Insert(4, engine::DoLocalMove(bowl, {335, -240}, 1).SetEase(Ease::InBack));
  s.Insert(4, engine::DoLocalRotateBy(bowl, {0, 0, -90}, 1));
}

// The bed breaks under him at 1, the lid shakes from 1.5 to 2.5, drops for half a second and hits
// him at 3, then bounces away until 3.5.
void Level12::GoToBed() {
  Failed(0, 0, 4.5f);
  Node* lid = ToiletLid1.Get();
  // This has to be a timeline apart from the field seq: BreakBed, called from a callback on it,
  // may kill seq.
  const engine::Sequence s = NewTimeline();
  s.InsertCallback(0, [this] {
    Show(roleStand, false);
    Show(roleSleep, true);
  });
  s.InsertCallback(1, [this] {
    Show(roleWake2, true);
    BreakBed();
  });
  ShakeLidLoose(s, 1.5);
  RainAgain(s, 2.5);
  s.Insert(2.5, engine::DoLocalMove(lid, {-100, 60}, 0.5f));
  s.Insert(2.5, engine::DoLocalRotateBy(lid, {0, 0, 120}, 0.5f));
  s.InsertCallback(3, [this] {
    GetAchieve(2);
    PlayEffect(SoundName::effect_hit);
    Show(roleBeHitted, true);
    Show(roleWake2, false);
  });
  s.Insert(3, engine::DoLocalMove(lid, {-570, 165}, 0.5f));
  s.Insert(3, engine::DoLocalRotateBy(lid, {0, 0, 180}, 0.5f));
}

// With no lid under the leak he sleeps well and the mask fades in over 3 s. With the lid in place
// the night fails: it shakes from 1 to 2 and hits him at 2.5.
void Level12::GoToBrokenBed() {
  if (!IsShown(ToiletLid1)) {
    GetAchieve(0);
    Success(1, 1, 3);
    Show(roleStand, false);
    Show(roleSleep2, true);
    engine::DoFade(mask.Get(), 1, 3);
    return;
  }
  Failed(0, 0, 4.5f);
  Node* lid = ToiletLid1.Get();
  const engine::Sequence s = NewTimeline();
  s.InsertCallback(0, [this] {
    Show(roleStand, false);
    Show(roleSleep2, true);
  });
  ShakeLidLoose(s, 1);
  // The lid keeps where it is on screen; its next moves are in the bed's space.
  s.InsertCallback(2, [this, lid] { lid->SetParent(brokenBed.Get(), true); });
  RainAgain(s, 2);
  // These targets differ from those in GoToBed because the lid now hangs under brokenBed. The move
  // must not start before the change of parent at 2, or the same numbers would mean another place.
  s.Insert(2, engine::DoLocalMove(lid, {-70, 170}, 0.5f));
  s.Insert(2, engine::DoLocalRotateBy(lid, {0, 0, 120}, 0.5f));
  s.InsertCallback(2.5, [this] {
    GetAchieve(2);
    PlayEffect(SoundName::effect_hit);
    Show(roleSleep2, false);
    Show(roleBeHitted, true);
  });
  s.Insert(2.5, engine::DoLocalMove(lid, {-455, 260}, 0.5f));
  s.Insert(2.5, engine::DoLocalRotateBy(lid, {0, 0, 180}, 0.5f));
}

// The shake lasts 1 s, and both callers start the fall exactly 1 s after `at`; a longer shake
// would overlap the fall.
void Level12::ShakeLidLoose(const engine::Sequence& s, double at) const {
  s.Insert(at, engine::DoShakePosition(ToiletLid1.Get(), 1, 10, 80, 90, true));
}

void Level12::RainAgain(const engine::Sequence& s, double at) {
  s.InsertCallback(at, [this] {
    SoundManager::Instance()->PlayEffect(SoundName::effect_rain, true);
    Show(rain, true);
  });
}

}  // namespace game
