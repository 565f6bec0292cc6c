/*
 * Runs a prison-yard level whose endings hang on two pieces of state: isEnergized, which decides
 * what the ladder does, and whether the sheep is shown, which decides how the door scene plays.
 * Both door scenes fail, so the ladder with the current off is the one way to Success. SmokePuff
 * and Arrest start no timeline of their own; they insert their steps into the caller's at a given
 * offset.
 */
#include "game/levels/Level7.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;

namespace {
// A loop is two half-second crossfades, so 80 loops keep the flicker going for 80 s.
constexpr int kFlickerLoops = 80;
}  // namespace

const engine::TypeInfo& Level7::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level7>("Level7", &LevelBase::StaticType())
                                         .With(&Level7::AddSceneFields<>)
                                         .Handler("ShutOffThePower", &Level7::ShutOffThePower)
                                         .Handler("UseRod", &Level7::UseRod)
                                         .Handler("OpenTheDoor", &Level7::OpenTheDoor)
                                         .Handler("SetL8Ladder", &Level7::SetL8Ladder)
                                         .Build();
  return t;
}

void Level7::Init() {
  // The flicker is the level's own although it starts before the base Init:
  // the level owns every animation made since its node was.
  electricSeq = NewTimeline();
  electricSeq.Insert(0, engine::DoFade(img_Electricity1.Get(), 0, 0.5f).SetEase(Ease::Linear));
  electricSeq.Insert(0, engine::DoFade(img_Electricity2.Get(), 1, 0.5f).SetEase(Ease::Linear));
  electricSeq.Insert(0.5, engine::DoFade(img_Electricity1.Get(), 1, 0.5f).SetEase(Ease::Linear));
  electricSeq.Insert(0.5, engine::DoFade(img_Electricity2.Get(), 0, 0.5f).SetEase(Ease::Linear));
  // Yoyo plays every second loop backwards; the second half mirrors the first, so the flicker
  // looks even in both directions.
  electricSeq.SetLoops(kFlickerLoops, engine::LoopType::Yoyo);
  LevelBase::Init();
}

// Stopping the flicker alone could leave a picture visible, so both are hidden too. SetL8Ladder
// reads the flag later.
void Level7::ShutOffThePower() {
  isEnergized = false;
  Show(img_Electricity1, false);
  Show(img_Electricity2, false);
  electricSeq.Kill();
}

// The smoke is thickest at `at` + 0.5, and that is when callers swap figures: UseRod puffs at 1
// and swaps at 1.5, OpenTheDoor puffs at 1.5 and swaps at 2.
void Level7::SmokePuff(const engine::Sequence& seq, double at) {
  engine::Image* smoke = img_Smoke.Get();
  seq.InsertCallback(at, [] { PlayEffect(SoundName::effect_smokeexplosion); });
  seq.Insert(at, engine::DoScale(NodeOf(img_Smoke), 1.5f, 0.5f));
  seq.Insert(at, engine::DoFade(smoke, 1, 0.5f));
  seq.Insert(at + 0.5, engine::DoFade(smoke, 0, 1));
  seq.Insert(at + 0.5, engine::DoScale(NodeOf(img_Smoke), 1, 1));
}

void Level7::UseRod() {
  // The door stays shut to taps until 2.5 s, when the smoke has cleared. OpenTheDoor asks whether
  // the sheep is shown, so a tap before the swap would play the wrong scene.
  SetTouchable(img_Door, false);
  Show(roleUseRod, true);
  Show(roleStand, false);
  if (engine::Node* magicRod = rod.Get()) magicRod->SetLocalPosition({87, 325, 0});
  Show(rod, true);
  const engine::Sequence seq = NewTimeline();
  SmokePuff(seq, 1);
  seq.InsertCallback(1.5, [this] {
    Show(sheep, true);
    Show(roleUseRod, false);
    Show(rod, false);
  });
  seq.InsertCallback(2.5, [this] { SetTouchable(img_Door, true); });
}

// The guard is moved at `at` + 1, while fully faded out, so the jump is not seen. roleSurprise
// must be showing by `at` + 2, when it fades into the arrested figure; all is done at `at` + 3.
void Level7::Arrest(const engine::Sequence& seq, double at) {
  engine::Image* guard = img_Polic1.Get();
  seq.Insert(at, engine::DoFade(guard, 0, 1));
  seq.InsertCallback(at + 1, [this] {
    if (engine::Node* node = NodeOf(img_Polic1)) node->SetLocalPosition({35, 300, 0});
  });
  seq.Insert(at + 1, engine::DoFade(guard, 1, 1));
  seq.Insert(at + 2, engine::DoFade(roleSurprise.Get(), 0, 1));
  seq.Insert(at + 2, engine::DoFade(roleArrseted.Get(), 1, 1));
}

void Level7::OpenTheDoor() {
  const engine::Sequence seq = NewTimeline();
  Bubble(seq, 0, chatBG, 0);
  // Read at the tap, before the spell in this timeline hides the sheep again.
  if (IsShown(sheep)) {
    Failed(0, 0, 6);
    seq.Insert(0, engine::DoFade(img_Polic2.Get(), 1, 1));
    seq.InsertCallback(1, [] { PlayEffect(SoundName::effect_magic); });
    seq.Insert(1, engine::DoFillAmount(img_Magic.Get(), 1, 0.5f));
    seq.InsertCallback(1.5, [this] { Show(img_Magic, false); });
    SmokePuff(seq, 1.5);
    seq.InsertCallback(2, [this] {
      Show(sheep, false);
      Show(roleSurprise, true);
      GetAchieve(2);
    });
    Arrest(seq, 2);
    return;
  }
  Failed(0, 0, 5);
  seq.InsertCallback(0.5, [this] {
    PlayEffect(SoundName::effect_xiadao);
    Show(roleSurprise, true);
    Show(roleStand, false);
  });
  Arrest(seq, 1.5);
}

// Both outcomes share the start: the standing figure fades out from 1 to 2 s and the climbing one
// fades in from 2 to 3 s. The current is checked when the ladder is set, not when he reaches the
// fence.
void Level7::SetL8Ladder() {
  const engine::Sequence seq = NewTimeline();
  seq.Insert(1, engine::DoFade(roleStand.Get(), 0, 1));
  seq.Insert(2, engine::DoFade(img_RoleCross.Get(), 1, 1));
  if (isEnergized) {
    Failed(0, 0, 6);
    seq.InsertCallback(3.5, [this] {
      PlayEffect(SoundName::effect_dianliu);
      Show(electricShock, true);
      Show(img_RoleCross, false);
      // Made a child of the shock figure, the ladder shakes along with it.
      if (engine::Node* climbed = ladder.Get()) climbed->SetParent(electricShock.Get());
      GetAchieve(1);
    });
    seq.Insert(3.5, engine::DoShakeRotation(electricShock.Get(), 2, 15, 100, 90, true).SetEase(Ease::Linear));
    return;
  }
  Success(1, 1, 7.5f);
  seq.Insert(3, engine::DoFade(img_RoleCross.Get(), 0, 1));
  seq.Insert(4, engine::DoFade(img_roleLaugh.Get(), 1, 1));
  // The baton turns 140 degrees from 5 to 5.5 s and back by the same angle from 5.7 s, ending
  // where it began. The hero is swapped for the stunned figure as it draws back.
  seq.Insert(5, engine::DoLocalRotateBy(hit.Get(), {0, 0, 140}, 0.5f).SetEase(Ease::InExpo));
  seq.InsertCallback(5.2, [] { PlayEffect(SoundName::effect_stick); });
  seq.Insert(5.7, engine::DoLocalRotateBy(hit.Get(), {0, 0, -140}, 0.5f).SetEase(Ease::Linear));
  seq.InsertCallback(5.7, [this] {
    Show(roleStun, true);
    Show(img_roleLaugh, false);
    GetAchieve(0);
  });
  seq.InsertCallback(6.7, [this] {
    Show(prisonTakeRole, true);
    Show(roleStun, false);
  });
  seq.Insert(6.7, engine::DoLocalMoveX(prisonTakeRole.Get(), 500, 1).SetEase(Ease::Linear));
}

}  // namespace game
