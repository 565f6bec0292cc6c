/*
 * Plays the scenes of one level as timelines, one per player operation. The winning path is a
 * chain: opening the tap ends by making the powder touchable, and the powder ends by making the
 * old canvas touchable. The operations that decide the level call Success or Failed first and then
 * lay out the scene that goes with the result. Callbacks swap whole nodes in and out, while tweens
 * move, scale, turn or fade them, so the times in one method must be changed together.
 */
#include "game/levels/Level9.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::Vec3;

namespace {

// Each cycle lasts 4 s, 2 s of rest and 2 s of running, so 20 cycles keep the spark going for 80
// s.
constexpr int kSparkCycles = 20;
constexpr Color kSoapyWater = Color::FromBytes(217, 149, 64);
constexpr Color kDyeWater{0, 0, 0, 1};

}  // namespace

const engine::TypeInfo& Level9::StaticType() {
  // Built once, on the first call. The handler names are plain strings, so renaming a method does
  // not rename its handler.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level9>("Level9", &LevelBase::StaticType())
                                         .With(&Level9::AddSceneFields<>)
                                         .Handler("OpenTap", &Level9::OpenTap)
                                         .Handler("SetL12Saponin", &Level9::SetL12Saponin)
                                         .Handler("SetL12OldCanvas", &Level9::SetL12OldCanvas)
                                         .Handler("SetL12NewCanvas", &Level9::SetL12NewCanvas)
                                         .Handler("WearNewCanvas", &Level9::WearNewCanvas)
                                         .Handler("UseOldCanvas", &Level9::UseOldCanvas)
                                         .Handler("UseCoke", &Level9::UseCoke)
                                         .Build();
  return t;
}

void Level9::Init() {
  // Started before the base Init; it still belongs to the level and dies with it.
  StartSpark();
  LevelBase::Init();
}

// One cycle is a 2 s gap followed by the run; the gap is simply the empty start of the timeline,
// so it is repeated with every loop.
void Level9::StartSpark() {
  engine::Image* spark = img_Electricity.Get();
  const engine::Sequence seq = NewTimeline();
  // The reset shares its time with the two tweens below and goes in before them. The run then
  // covers 835 units, from -285 to 550, in 2 s, and the fill grows from nothing in the first 0.46
  // s of it.
  seq.InsertCallback(2, [this] {
    Node* node = NodeOf(img_Electricity);
    const Vec3 at = node->LocalPosition();
    node->SetLocalPosition({-285, at.y, at.z});
    img_Electricity->SetFillAmount(0);
  });
  seq.Insert(2, engine::DoLocalMoveX(NodeOf(img_Electricity), 550, 2).SetEase(Ease::Linear));
  seq.Insert(2, engine::DoFillAmount(spark, 1, 0.46f).SetEase(Ease::Linear));
  seq.SetLoops(kSparkCycles, engine::LoopType::Restart);
}

// The stream opens in 0.2 s and shakes from 0.1 s to 2.1 s, while the basin's water fades in over
// the same 2 s. At 2.3 s, with both finished, the stream is hidden and the powder becomes the next
// step.
void Level9::OpenTap() {
  PlayEffect(SoundName::effect_faucet);
  Node* stream = water1.Get();
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoScale(stream, 1, 0.2f));
  seq.Insert(0.1, engine::DoFade(img_Water2.Get(), 1, 2));
  seq.Insert(0.1, engine::DoShakeScale(stream, 2, 0.2f, 10, 90, true).SetEase(Ease::InCubic));
  seq.InsertCallback(2.3, [this] {
    Show(water1, false);
    SetTouchable(setL9Saponin, true);
  });
}

// The powder drops 90 units, from y 105 to 15, and fades out on the way. Only then does the water
// change colour, from 1 s to 2 s, and the old canvas is unlocked when the colour is complete.
void Level9::SetL12Saponin() {
  engine::Image* powder = img_Saponin.Get();
  powder->GetNode()->SetLocalPosition({315, 105, 0});
  Show(img_Saponin, true);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoLocalMoveY(NodeOf(img_Saponin), 15, 1));
  seq.Insert(0, engine::DoFade(powder, 0, 1));
  seq.Insert(1, engine::DoColor(img_Water2.Get(), kSoapyWater, 1));
  seq.InsertCallback(2, [this] { SetTouchable(setL9OldCanvas, true); });
}

// This tween stands alone, without a timeline, since nothing has to follow the change of colour.
void Level9::SetL12OldCanvas() { engine::DoColor(img_Water2.Get(), kDyeWater, 1); }

void Level9::SetL12NewCanvas() {
  Success(1, 1, 6);
  Node* canvas = newCanvas.Get();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    Show(roleThrow, true);
    Show(newCanvas, true);
    Show(roleStand, false);
  });
  seq.Insert(0, engine::DoLocalMove(canvas, {30, 525}, 1).SetEase(Ease::InCubic));
  // Six full turns in 2 s: the spin goes on through both halves of the flight, while movement and
  // scale are split at 1 s.
  seq.Insert(0, engine::DoLocalRotateBy(canvas, {0, 0, 2160}, 2).SetEase(Ease::Linear));
  seq.Insert(0, engine::DoScale(canvas, 0.5f, 1));
  seq.InsertCallback(1, [this] {
    PlayEffect(SoundName::effect_throw);
    Show(roleThrow, false);
    Show(roleStand, true);
    Show(RabbitSurpriseEffect, true);
  });
  // The second half of the flight: the canvas sinks 20 units and shrinks from half size to
  // nothing, so it needs no hiding afterwards.
  seq.Insert(1, engine::DoLocalMove(canvas, {30, 505}, 1));
  seq.Insert(1, engine::DoScale(canvas, 0, 1));
  // The sitting rabbit is replaced by the hit picture. Position, scale and sibling index are all
  // set before the nodes are shown, so they appear in place.
  seq.InsertCallback(2, [this] {
    Show(rabbitSit, false);
    // Back among the wall's children, so the props and the hero stay in front.
    Node* burst = RabbitHitEffect.Get();
    burst->SetSiblingIndex(8);
    burst->SetLocalPosition({115, 80, 0});
    burst->SetLocalScale({0.8f, 0.8f, 0.8f});
    Node* rabbit = NodeOf(img_rabbitHit);
    rabbit->SetSiblingIndex(9);
    rabbit->SetLocalPosition({26, 20, 0});
    rabbit->SetLocalScale({0.8f, 0.8f, 0.8f});
    Show(RabbitHitEffect, true);
    Show(img_rabbitHit, true);
    PlayEffect(SoundName::effect_hitwall);
  });
  // The hole follows the impact by 0.2 s, so the burst is seen first and then gives way to the
  // broken wall.
  seq.InsertCallback(2.2, [this] {
    Show(brokenWall, true);
    Show(RabbitHitEffect, false);
  });
  seq.Insert(3.2, engine::DoFade(img_rabbitHit.Get(), 0, 0.5f));
  seq.InsertCallback(4.2, [this] {
    GetAchieve(0);
    PlayEffect(SoundName::effect_laugh);
  });
  seq.Insert(4.2, engine::DoFade(roleStand.Get(), 0, 1));
  seq.Insert(4.2, engine::DoFade(img_roleLaugh.Get(), 1, 1));
}

// Five legs of 0.2 s take 1 s in all. With Yoyo the odd count ends on a fading leg, so the lines
// finish invisible; an even number would leave them showing.
void Level9::FlashAngerLines(const engine::Sequence& seq, double at) const {
  seq.Insert(
      at, engine::DoFade(img_RabbitAngryLine.Get(), 0, 0.2f).SetEase(Ease::Linear).SetLoops(5, engine::LoopType::Yoyo));
}

// The rabbit stands at 1 s, turns angry at 2 s, fades out from 3 s to 4 s and strikes at 4 s. The
// hero's picture is changed at once, before the timeline starts.
void Level9::WearNewCanvas() {
  Failed(0, 0, 5);
  TakePicture(roleStand.Get(), "RoleWithNewCanvas");
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(1, [this] {
    Show(rabbitSit, false);
    Show(rabbitStand, true);
  });
  seq.InsertCallback(2, [this] {
    Show(rabbitAngry, true);
    Show(rabbitStand, false);
  });
  FlashAngerLines(seq, 2);
  seq.Insert(3, engine::DoFade(rabbitAngry.Get(), 0, 1));
  seq.InsertCallback(4, [this] {
    Show(img_rabbitHit, true);
    Show(RabbitHitEffect, true);
    PlayEffect(SoundName::effect_hit);
  });
  // The hero is knocked over 0.2 s after the strike appears, which keeps the two sounds apart.
  seq.InsertCallback(4.2, [this] {
    GetAchieve(2);
    Show(roleStand, false);
    Show(roleBeHitted, true);
    PlayEffect(SoundName::effect_hitwall);
  });
}

// The same attack as in WearNewCanvas, one second earlier because the rabbit stands up at once.
// Each rabbit node gets its other picture before it is shown, and no achievement is given.
void Level9::UseOldCanvas() {
  Failed(0, 0, 4);
  TakePicture(rabbitStand.Get(), "RabbitStand1");
  Show(rabbitSit, false);
  Show(rabbitStand, true);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(1, [this] {
    TakePicture(rabbitAngry.Get(), "RabbitAngry1");
    Show(rabbitAngry, true);
    Show(rabbitStand, false);
  });
  FlashAngerLines(seq, 1);
  seq.Insert(2, engine::DoFade(rabbitAngry.Get(), 0, 1));
  seq.InsertCallback(3, [this] {
    TakePicture(img_rabbitHit.Get(), "RabbitHit1");
    Show(RabbitHitEffect, true);
    Show(img_rabbitHit, true);
    PlayEffect(SoundName::effect_hit);
  });
  seq.InsertCallback(3.2, [this] {
    PlayEffect(SoundName::effect_hitwall);
    Show(roleStand, false);
    Show(roleBeHitted, true);
  });
}

// Spray and flight start together; the spray opens in 0.5 s and shrinks away between 1 s and 2 s,
// as the rise ends.
void Level9::UseCoke() {
  Failed(0, 0, 4);
  Node* flying = roleFly.Get();
  Node* falling = roleDown.Get();
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoScale(sprayWater.Get(), 1, 0.5f));
  seq.Insert(0, engine::DoLocalMove(flying, {85, 415}, 2).SetEase(Ease::InOutCubic));
  seq.Insert(0, engine::DoShakeRotation(flying, 1.5f, 15, 30, 90, true));
  seq.InsertCallback(0, [] { PlayEffect(SoundName::effect_water); });
  seq.Insert(1, engine::DoScale(sprayWater.Get(), 0, 1).SetEase(Ease::InBounce));
  // Rising and falling are two separate nodes. They are swapped at 2 s, when the rise is complete
  // and the fall starts.
  seq.InsertCallback(2, [this] {
    Show(roleDown, true);
    Show(roleFly, false);
  });
  seq.Insert(2, engine::DoLocalMove(falling, {-117, -403}, 1).SetEase(Ease::Linear));
  seq.Insert(2, engine::DoLocalRotateBy(falling, {0, 0, 635}, 1).SetEase(Ease::Linear));
  seq.InsertCallback(3, [this] {
    PlayEffect(SoundName::effect_hit);
    Show(brokenGround, true);
    GetAchieve(1);
  });
}

}  // namespace game
