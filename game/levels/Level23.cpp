/*
 * Drives a level whose main endings come from moving the phone, not from touching the screen. Init
 * plays the bus's departure with the countdown paused. The two UseGyroscope handlers then choose
 * which watch is armed, and Update polls the armed ones each frame until one starts BusBack or
 * PigDrop. Tapping the sign is the third ending. Each ending calls StopWatches, and the two
 * failures look up the pose on show through CurrentRole before animating it.
 */
#include "game/levels/Level23.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Node;

const engine::TypeInfo& Level23::StaticType() {
  // Shake and Rotate are registered although their bodies are empty; the motion itself is detected
  // by the watches polled in Update.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level23>("Level23", &LevelBase::StaticType())
                                         .With(&Level23::AddSceneFields<>)
                                         .Handler("UseGyroscope1", &Level23::UseGyroscope1)
                                         .Handler("UseGyroscope2", &Level23::UseGyroscope2)
                                         .Handler("ClickStop", &Level23::ClickStop)
                                         .Handler("Shake", &Level23::Shake)
                                         .Handler("Rotate", &Level23::Rotate)
                                         .Build();
  return t;
}

void Level23::Init() {
  LevelBase::Init();
  // Shaking must not count until the phone is held up, so the detector is disarmed here and armed
  // again in UseGyroscope2.
  shake.Disarm();
  engine::Input::SetGyroEnabled(true);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] { PauseCountdown(); });
  seq.Insert(1, engine::DoLocalMoveX(bus.Get(), -1200, 1).SetEase(Ease::Linear));
  seq.Insert(3, engine::DoScale(ironGate.Get(), {0.2f, 1, 1}, 1));
  seq.Insert(3, engine::DoLocalMoveX(wood.Get(), -87, 1));
  seq.Insert(4, engine::DoFade(roleLaugh.Get(), 0, 1));
  seq.Insert(4, engine::DoFade(luggage1.Get(), 0, 1));
  seq.Insert(4, engine::DoFade(roleSurprise.Get(), 1, 1));
  seq.Insert(4, engine::DoFade(luggage2.Get(), 1, 1));
  seq.Insert(5.5, engine::DoScale(ironGate.Get(), {1, 1, 1}, 1));
  seq.Insert(5.5, engine::DoLocalMoveX(wood.Get(), 145, 1));
  // Control is handed over at 5.5 s, while the gate and the wood still have a second to move.
  seq.InsertCallback(5.5, [this] {
    Show(roleSurprise, false);
    Show(roleThink, true);
    ResumeCountdown();
    Show(mask, false);
  });
}

void Level23::Update() {
  LevelBase::Update();
  // Without this check a watch could start a second ending on top of one already under way.
  if (HasEnded()) return;
  // Both watches read the same frame; the first ending stops the other.
  if (tilt.Armed() && tilt.Poll()) BusBack();
  // Armed is asked again here, after the tilt check: if BusBack has just run, it has disarmed the
  // detector and PigDrop is not reached in the same frame.
  if (shake.Armed() && shake.Poll()) PigDrop();
}

void Level23::UseGyroscope1() {
  withGyro = true;
  // The shake detector is left as it is, so both watches may be armed together.
  tilt.Start();
}

void Level23::UseGyroscope2() {
  withGyro = true;
  tilt.Stop();
  // Rearmed only when idle, so calling this again does not restart a detector that is already
  // watching.
  if (!shake.Armed()) shake.Rearm();
}

Node* Level23::CurrentRole() const {
  if (!withGyro) return roleThink.Get();
  // If roleWithGyro1 is not on show, roleWithGyro2 is returned without a check of its own.
  return IsShown(roleWithGyro1) ? roleWithGyro1.Get() : roleWithGyro2.Get();
}

// Cleared at once, not on the ending's first step, so no later frame fires a second ending.
void Level23::StopWatches() {
  tilt.Stop();
  shake.Disarm();
}

void Level23::BusBack() {
  StopWatches();
  Failed(0, 0, 3);
  // Picked before the timeline runs, so the tweens keep to the pose that was on show when the bus
  // was called.
  Node* role = CurrentRole();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] { bus->SetLocalPosition({-1200, 90, 0}); });
  // The bus needs 1 s to bounce into place, but the hero is knocked away at 0.3 s and the luggage
  // and the sign follow at 0.35 s, as the bus reaches them on its first rush.
  seq.Insert(0, engine::DoLocalMoveX(bus.Get(), -285, 1).SetEase(Ease::OutBounce));
  seq.Insert(0.3, engine::DoLocalMoveX(role, 450, 0.1f).SetEase(Ease::Linear));
  seq.InsertCallback(0.35, [this] { Show(busStop, false); });
  seq.Insert(0.35, engine::DoLocalMoveX(NodeOf(luggage2), 450, 0.1f).SetEase(Ease::Linear));
  seq.Insert(1.35, engine::DoLocalMoveX(bus.Get(), -1200, 1).SetEase(Ease::Linear));
  seq.InsertCallback(2.35, [this] {
    // Rotation turns about the pivot, so moving it almost to the right edge makes the fall swing
    // round that end. ClickStop leaves the pivot as the template has it.
    roleDown->SetPivot({0.98f, 0.22f});
    roleDown->SetLocalPosition({410, -240, 0});
    Show(roleDown, true);
    GetAchieve(1);
  });
  seq.Insert(2.35, engine::DoLocalRotate(roleDown.Get(), {0, 0, 0}, 0.3f));
}

void Level23::PigDrop() {
  StopWatches();
  SetStepNow(3);
  Success(1, 1, 12);
  const engine::Sequence seq = NewTimeline();
  ShakeCamera(seq, 0);
  seq.Insert(0, engine::DoLocalMoveY(pigDrop.Get(), -115, 2).SetEase(Ease::InCubic));
  seq.InsertCallback(2, [this] {
    PlayEffect(SoundName::effect_smokeexplosion);
    Show(smoke1, true);
  });
  seq.Insert(2, engine::DoScale(NodeOf(smoke1), 2.5f, 0.5f));
  // The swap happens when the smoke is at its largest, so the cloud covers the change. The second
  // cloud does the same at 5 s, when the hero becomes the pig.
  seq.InsertCallback(2.5, [this] {
    Show(pigDrop, false);
    Show(pigAngry, true);
  });
  seq.Insert(2.5, engine::DoFade(smoke1.Get(), 0, 1));
  seq.InsertCallback(3.5, [this] {
    PlayEffect(SoundName::effect_magic);
    Show(pigUseMagic, true);
    Show(pigAngry, false);
  });
  seq.Insert(3.5, engine::DoScale(magicEffect.Get(), 1, 1));
  seq.InsertCallback(4.5, [this] {
    PlayEffect(SoundName::effect_smokeexplosion);
    Show(smoke2, true);
  });
  seq.Insert(4.5, engine::DoScale(NodeOf(smoke2), 1.5f, 0.5f));
  seq.InsertCallback(5, [this] {
    Show(roleWithGyro2, false);
    Show(pig, true);
  });
  seq.Insert(5, engine::DoFade(smoke2.Get(), 0, 0.5f));
  seq.InsertCallback(5.5, [this] {
    Show(pigAngry, true);
    Show(pigUseMagic, false);
  });
  seq.Insert(5.5, engine::DoLocalMoveY(pigAngry.Get(), 1200, 2).SetEase(Ease::InCubic));
  seq.Insert(7.5, engine::DoLocalMoveX(pigVehicle.Get(), -245, 0.5f));
  seq.Insert(9, engine::DoLocalJump(pig.Get(), {200, -20}, 300, 1, 1));
  seq.InsertCallback(11, [this] {
    // Once the cart is a child of the pig, the single move below carries both away. It ends at 12
    // s, the figure also given to Success.
    pigVehicle->SetParent(pig.Get());
    GetAchieve(0);
  });
  seq.Insert(11, engine::DoLocalMoveX(pig.Get(), -650, 1));
}

void Level23::ClickStop() {
  Failed(0, 0, 3);
  StopWatches();
  Node* role = CurrentRole();
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoShakeRotation(busStopUp.Get(), 0.5f, 2, 5, 90, true));
  seq.Insert(0.5, engine::DoLocalRotate(busStopUp.Get(), {0, 0, 70}, 0.5f));
  // The blow lands at 0.7 s, while the sign is still falling until 1 s. The pose is switched off
  // and roleDown takes its place, turning upright to angle zero in 0.3 s.
  seq.Insert(0.6, engine::DoLocalRotate(role, {0, 0, 20}, 0.1f).OnComplete([this, role] {
    PlayEffect(SoundName::effect_hit);
    role->SetActive(false);
    Show(roleDown, true);
    engine::DoLocalRotate(roleDown.Get(), {0, 0, 0}, 0.3f);
    GetAchieve(2);
  }));
}

}  // namespace game
