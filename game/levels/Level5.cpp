/*
 * Plays a road-crossing level as timed sequences: two lanes of looping cars run behind the scene,
 * while the deciding handlers each declare Success or Failed and build a timeline of fades, moves
 * and callbacks. Init keeps the lane sequences because a throw must stop them later. Update polls
 * the shake detector until DropBalloon disarms it. Both throwing handlers let Throw lay down the
 * shared opening and add their own steps from 2.5 s on.
 */
#include "game/levels/Level5.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Image;
using engine::Node;
using engine::Vec2;

namespace {

// Local positions where a throw ends; the ball's point lies 25 units above the paint's.
constexpr Vec2 kPaintTarget{-250, 425};
constexpr Vec2 kBallTarget{-250, 450};

}  // namespace

const engine::TypeInfo& Level5::StaticType() {
  // The static local runs this chain once, on the first call. Passing LevelBase::StaticType() gets
  // the base type registered before this one.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level5>("Level5", &LevelBase::StaticType())
                                         .With(&Level5::AddSceneFields<>)
                                         .Handler("ClickBalloon", &Level5::ClickBalloon)
                                         .Handler("GetL5Wig", &Level5::GetL5Wig)
                                         .Handler("ClickCross", &Level5::ClickCross)
                                         .Handler("SetL2Pigment", &Level5::SetL2Pigment)
                                         .Handler("SetL2GreenBall", &Level5::SetL2GreenBall)
                                         .Build();
  return t;
}

void Level5::Init() {
  // The traffic starts before the base set-up; it is the level's all the same.
  car1Seq = StartTraffic(car1, kFarLaneStart);
  car2Seq = StartTraffic(car2, kNearLaneStart);
  LevelBase::Init();
}

// A pass is a wait, a one-second drive and a one-second pause. With a wait of 2 it lasts 2 + 1 + 1
// = 4 s, so 15 passes take 60 s. The wait is drawn once per lane, so a lane keeps its rhythm while
// the two may differ.
engine::Sequence Level5::StartTraffic(const engine::Handle<Image>& car, Vec2 start) const {
  const int wait = engine::Random::Instance().Range(2, 3);
  Image* picture = car.Get();
  const engine::Sequence seq = NewTimeline();
  seq.AppendInterval(wait);
  // The car must be put back before the drive, which changes only x; the lane's y comes from here.
  seq.AppendCallback([picture, start] {
    picture->GetNode()->SetLocalPosition({start.x, start.y, 0});
    TakePicture(picture, "Car" + std::to_string(engine::Random::Instance().Range(1, 4)));
  });
  // Lanes mirror around x = 0: the far one runs from 750 to -750, the near one from -750 to 750.
  seq.Append(engine::DoLocalMoveX(picture->GetNode(), -start.x, 1).SetEase(Ease::Linear));
  seq.AppendInterval(1);
  seq.SetLoops(kTrafficPasses, engine::LoopType::Restart);
  return seq;
}

void Level5::Update() {
  LevelBase::Update();
  // Poll stands last, so the detector is not polled once it is disarmed or the level has ended.
  if (shake.Armed() && !HasEnded() && shake.Poll()) DropBalloon();
}

void Level5::DropBalloon() {
  // Disarmed first, so the balloon drops once. It takes touches only from 2 s, when its fall is
  // over.
  shake.Disarm();
  SetStepNow(2);
  const engine::Sequence seq = NewTimeline();
  ShakeCamera(seq, 0);
  Node* fall = NodeOf(balloon);
  seq.Insert(0, engine::DoShakeAnchorPos(fall, 1, 50, 5, 90, true));
  seq.Insert(0, engine::DoLocalMoveY(fall, -150, 2));
  seq.InsertCallback(2, [this] { SetTouchable(balloon, true); });
}

void Level5::GetL5Wig() { hasHair = false; }

void Level5::ClickCross() {
  Failed(0, 0, 2.5f);
  // Chosen at the tap and captured, so the figure that appears at 1 s is the one animated below.
  Node* flying = (hasHair ? roleFly1 : roleFly2).Get();
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoFade(crossTheRoad.Get(), 1, 1));
  seq.Insert(0, engine::DoFade(crossTheRoadHair.Get(), 1, 1));
  seq.Insert(0, engine::DoFade(roleStand.Get(), 0, 1));
  seq.Insert(0, engine::DoFade(roleStandWithoutHair.Get(), 0, 1));
  seq.InsertCallback(1, [this, flying] {
    PlayEffect(SoundName::effect_hit2);
    Show(oldManHit, true);
    Show(oldMan, false);
    Show(crossTheRoad, false);
    flying->SetActive(true);
    GetAchieve(2);
  });
  seq.Insert(1, engine::DoLocalMoveX(flying, -600, 1).SetEase(Ease::InQuart));
}

// Throws for 1 s while the object shrinks to half size, swaps the light at 1 s, then crossfades
// from the thrower to the crossing figure between 1.5 and 2.5 s. Callers continue on the returned
// sequence.
engine::Sequence Level5::Throw(Node* thrown, Vec2 target, SoundName hitSound, const engine::Handle<Node>& lightAfter) {
  // The traffic runs out at the end of the pass it is in.
  for (const engine::Sequence& lane : {car1Seq, car2Seq}) lane.OnStepComplete([lane] { lane.Kill(); });
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this, thrown] {
    SetTouchable(clickCross, false);
    Show(roleStandWithoutHair, false);
    Show(roleThrow, true);
    thrown->SetActive(true);
  });
  seq.Insert(0, engine::DoLocalMove(thrown, target, 1));
  seq.Insert(0, engine::DoScale(thrown, 0.5f, 1));
  // Captured by copy, because this runs long after Throw has returned.
  seq.InsertCallback(1, [thrown, hitSound, lightAfter] {
    PlayEffect(hitSound);
    thrown->SetActive(false);
    Show(lightAfter, true);
  });
  seq.Insert(1.5, engine::DoFade(roleThrow.Get(), 0, 1));
  seq.Insert(1.5, engine::DoFade(crossTheRoad.Get(), 1, 1));
  return seq;
}

void Level5::SetL2GreenBall() {
  Success(1, 1, 6);
  const engine::Sequence seq = Throw(greenBall.Get(), kBallTarget, SoundName::effect_bubblebroken, greenLight);
  seq.Insert(2.5, engine::DoFade(crossTheRoad.Get(), 0, 1));
  seq.Insert(2.5, engine::DoFade(onTheRoad1.Get(), 1, 1));
  seq.Insert(3.5, engine::DoFade(onTheRoad2.Get(), 1, 1));
  seq.Insert(3.5, engine::DoFade(onTheRoad1.Get(), 0, 1));
  seq.Insert(4.5, engine::DoFade(roleLaugh.Get(), 1, 1));
  seq.Insert(4.5, engine::DoFade(onTheRoad2.Get(), 0, 1));
  seq.InsertCallback(4.5, [this] { GetAchieve(0); });
}

void Level5::SetL2Pigment() {
  Failed(0, 0, 5);
  const bool farLane = engine::Random::Instance().Range(0, 1) == 1;
  const engine::Sequence seq = Throw(pigment.Get(), kPaintTarget, SoundName::effect_glasssplit, brokenLight);
  seq.Insert(2.5, engine::DoFade(crossTheRoad.Get(), 0, 1));
  seq.Insert(2.5, engine::DoFade(onTheRoad1.Get(), 1, 1));
  if (farLane) {
    seq.Insert(3.5, engine::DoFade(onTheRoad2.Get(), 1, 1));
    seq.Insert(3.5, engine::DoFade(onTheRoad1.Get(), 0, 1));
  }
  Image* hit = (farLane ? onTheRoad2 : onTheRoad1).Get();
  Image* car = (farLane ? car1 : car2).Get();
  const engine::Sequence lane = farLane ? car1Seq : car2Seq;
  const Vec2 start = farLane ? kFarLaneStart : kNearLaneStart;
  // The car sets off 0.2 s before the hit, which falls when the hero's figure has fully faded in:
  // near lane 3.3 + 0.2 = 3.5 = 2.5 + 1, far lane 4.3 + 0.2 = 4.5 = 3.5 + 1.
  const double driveAt = farLane ? 4.3 : 3.3;
  // The car is placed and driven anew: its traffic pass, if still running, must not move it too.
  seq.InsertCallback(driveAt, [lane, car, start] {
    lane.Kill();
    car->GetNode()->SetLocalPosition({start.x, start.y, 0});
  });
  seq.Insert(driveAt, engine::DoLocalMoveX(car->GetNode(), -start.x, 1));
  const double hitAt = driveAt + 0.2;
  seq.InsertCallback(hitAt, [this] {
    PlayEffect(SoundName::effect_hit);
    GetAchieve(1);
  });
  // He flies up while making three full turns (1080 degrees), the direction depending on the lane.
  seq.Insert(hitAt, engine::DoLocalMoveY(hit->GetNode(), 950, 1).SetEase(Ease::OutCubic));
  seq.Insert(hitAt,
             engine::DoLocalRotateBy(hit->GetNode(), {0, 0, farLane ? -1080.0f : 1080.0f}, 1).SetEase(Ease::OutCubic));
}

}  // namespace game
