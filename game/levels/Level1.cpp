/*
 * Plays Level 1 around one opening timeline, mainSeq: a first ball at 2 s, the window and the bed
 * touchable from 5 s, a second ball from 11 s whose effect is decided at 12 s. An operation that
 * ends the level normally kills mainSeq and plays its own ending. While the second ball is in the
 * air (animing) it blocks input instead and leaves the ending to the 12 s step. If the countdown
 * runs out, TimeFinish plays the closing scene.
 */
#include "game/levels/Level1.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// The crash effect: pops up, shakes, and is gone again, starting at `at` of seq.
void PlayBang(const engine::Sequence& seq, Node* bang, double at) {
  // The whole effect takes 1.5 s: with at = 1 it is full size at 1.25, shakes until 2.25 and is
  // gone at 2.5.
  seq.Insert(at, engine::DoScale(bang, 1, 0.25f).SetEase(Ease::OutBack));
  seq.Insert(at + 0.25, engine::DoShakeRotation(bang, 1, 30, 100, 90, true));
  seq.Insert(at + 1.25, engine::DoScale(bang, 0, 0.25f));
}

}  // namespace

const engine::TypeInfo& Level1::StaticType() {
  // The names SetBed and SetDesk are also passed to Used and Barricade below, so a renamed handler
  // has to change there too.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level1>("Level1", &LevelBase::StaticType())
                                         .With(&Level1::AddSceneFields<>)
                                         .Handler("SetBed", &Level1::SetBed)
                                         .Handler("SetDesk", &Level1::SetDesk)
                                         .Handler("MoveGlass", &Level1::MoveGlass)
                                         .Build();
  return t;
}

void Level1::Init() {
  LevelBase::Init();
  BuildMainSequence();
}

// The opening's callbacks work on the scene and the countdown, so it must not run on once the
// level is disabled.
void Level1::OnDisable() { mainSeq.Kill(); }

void Level1::FlyBallIn(float at) {
  Node* ball = footBall.Get();
  mainSeq.Insert(at, engine::DoScale(ball, 1, 1).SetEase(Ease::InQuad));
  mainSeq.Insert(at, engine::DoLocalMove(ball, {10, -70}, 1).SetEase(Ease::InQuad));
  // Three turns in 2 s, twice as long as the flight: the first ball spins from 2 s to 4 s and so
  // keeps turning while it bounces back.
  mainSeq.Insert(at, engine::DoLocalRotateBy(ball, {0, 0, 1080}, 2));
}

void Level1::BuildMainSequence() {
  Node* ball = footBall.Get();
  mainSeq = NewTimeline();
  mainSeq.InsertCallback(0, [this] { PauseCountdown(); });
  FlyBallIn(2);
  mainSeq.InsertCallback(3, [this] {
    PlayEffect(SoundName::effect_foothit);
    PlayEffect(SoundName::effect_glasssplit);
    Show(img_BrokenNo, false);
    Show(img_BrokenEffect, true);
  });
  mainSeq.Insert(3, engine::DoScale(ball, 0, 1).SetEase(Ease::OutQuad));
  mainSeq.Insert(3, engine::DoLocalMove(ball, {-225, 150}, 1).SetEase(Ease::OutQuad));
  mainSeq.InsertCallback(4, [this] {
    Show(roleSleep, false);
    Show(roleWake, true);
  });
  mainSeq.InsertCallback(5, [this] {
    ResumeCountdown();
    Show(roleWake, false);
    Show(roleStand, true);
    if (engine::Image* window = windowTrigger.Get()) window->SetRaycastTarget(true);
    if (engine::Image* bed = getL1Bed.Get()) bed->SetRaycastTarget(true);
  });
  // Until 12 s the operations read animing and let mainSeq run, since killing it would stop the
  // ball in mid-air. The first ball ended at (-225, 150) with scale 0; the second sets out from y
  // -150 instead.
  mainSeq.InsertCallback(11, [this] {
    animing = true;
    if (Node* b = footBall.Get()) b->SetLocalPosition({-225, -150, 0});
  });
  FlyBallIn(11);
  // A waiting glass ending starts only after the hit is settled. It first moves the ball 1 s into
  // its own timeline, just when the 1 s retreat begun in SecondBallArrives is over, so the two do
  // not pull at the ball together.
  mainSeq.InsertCallback(12, [this] {
    SecondBallArrives();
    animing = false;
    if (m_GlassAfterMain) m_GlassSeq.Play();
  });
}

void Level1::SecondBallArrives() {
  if (Used("SetBed") && Used("SetDesk")) {
    PassSuccess();
    return;
  }
  if (Used("SetBed")) {
    Failed(0, 0, 3);
    BedDownFail();
    return;
  }
  // The desk alone ends up here just as an empty window does: the pane breaks, the ball flies back
  // out, and play goes on until an operation or the countdown ends it.
  PlayEffect(SoundName::effect_glassbroken);
  Node* ball = footBall.Get();
  engine::DoScale(ball, 0, 1).SetEase(Ease::OutQuad);
  engine::DoLocalMove(ball, {-225, 150}, 1).SetEase(Ease::OutQuad);
  Show(img_BrokenEffect, false);
  Show(img_BrokenWindow1, true);
}

void Level1::SetBed() { Barricade("SetDesk"); }

void Level1::SetDesk() { Barricade("SetBed"); }

// The first piece placed finds its partner unused and returns, leaving the opening running. With
// the bed set at 7 s and the desk at 9 s, the desk finds SetBed used, kills mainSeq and wins
// before the second ball sets out.
void Level1::Barricade(const char* otherOperation) {
  if (!Used(otherOperation)) return;
  if (animing) {
    // The ball is already in the air: the 12 s step finds both and wins.
    BlockInput();
    PauseCountdown();
    return;
  }
  mainSeq.Kill();
  PassSuccess();
}

void Level1::PassSuccess() {
  SetStepNow(3);
  Success(1, 1, 3);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(1, [] { PlayEffect(SoundName::effect_crash); });
  PlayBang(seq, bang.Get(), 1);
  seq.InsertCallback(2.25, [this] { GetAchieve(0); });
}

// Does not call Failed itself: SecondBallArrives has done so before, and TimeFinish has run the
// base class's handling first.
void Level1::BedDownFail() {
  PlayEffect(SoundName::effect_crash);
  Show(img_BrokenWindow2, true);
  Show(img_BrokenWindow1, false);
  PlayBang(NewTimeline(), bang.Get(), 0);
  Show(roleStand, false);
  Show(img_BedUp, false);
  Show(img_BedDown, true);
  GetAchieve(2);
}

void Level1::MoveGlass() {
  Node* ball = footBall.Get();
  // Built paused, so that it can either start at once or wait for the 12 s step. With the glass
  // moved at 11.4 s, the ball finishes its last 0.6 s of flight before this timeline plays.
  m_GlassSeq = NewTimeline().Pause();
  m_GlassSeq.InsertCallback(0, [this] { Failed(0, 0, 3); });
  m_GlassSeq.Insert(0, engine::DoLocalMoveX(windowGlass.Get(), -510, 1));
  m_GlassSeq.InsertCallback(1, [this] {
    Node* b = footBall.Get();
    if (!b) return;
    // From here the ball's local positions count from the level node, and the targets of the moves
    // at 1 s and 1.9 s are given in that space.
    b->SetParent(GetNode());
    b->SetSiblingIndex(10);
  });
  m_GlassSeq.Insert(1, engine::DoScale(ball, 1.3f, 1).SetEase(Ease::OutSine));
  m_GlassSeq.Insert(1, engine::DoLocalMove(ball, {-30, 350}, 1).SetEase(Ease::OutSine));
  m_GlassSeq.Insert(1, engine::DoLocalRotateBy(ball, {0, 0, 1080}, 2).SetEase(Ease::OutCubic));
  m_GlassSeq.InsertCallback(1.9, [this] {
    GetAchieve(1);
    PlayEffect(SoundName::effect_foothit);
    Show(roleStand, false);
    Show(roleDown, true);
  });
  m_GlassSeq.Insert(1.9, engine::DoLocalJump(ball, {-300, -40}, 100, 1, 0.7f));
  if (animing) {
    BlockInput();
    PauseCountdown();
    m_GlassAfterMain = true;
    return;
  }
  mainSeq.Kill();
  m_GlassSeq.Play();
}

void Level1::TimeFinish() {
  LevelBase::TimeFinish();
  if (Used("SetBed")) {
    BedDownFail();
    return;
  }
  // Without the bed a frying pan comes through the window: it breaks the pane at 0.3 s and reaches
  // him at 1 s, after six full turns.
  Node* fryingPan = pan.Get();
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoScale(fryingPan, 1.5f, 1).SetEase(Ease::Linear));
  seq.Insert(0, engine::DoLocalMove(fryingPan, {-10, 310}, 1).SetEase(Ease::Linear));
  seq.Insert(0, engine::DoLocalRotateBy(fryingPan, {0, 0, 2160}, 1));
  seq.InsertCallback(0.3, [this] {
    PlayEffect(SoundName::effect_glassbroken);
    Show(img_BrokenWindow2, true);
    Show(img_BrokenWindow1, false);
  });
  seq.InsertCallback(1, [this] {
    PlayEffect(SoundName::effect_dang);
    Show(roleStand, false);
    Show(roleDown, true);
    Node* p = pan.Get();
    if (!p || !roleDown) return;
    // As a child of the fallen hero the pan stays with him; the tiny move then sets it at (10, 0)
    // in his coordinates.
    p->SetParent(roleDown.Get());
    engine::DoLocalMove(p, {10, 0}, 0.01f);
  });
}

}  // namespace game
