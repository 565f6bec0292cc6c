/*
 * Runs the roadside scene, in which hailing a car ends in a splash or a ride depending on
 * hasWater. Using the umbrella on the puddle clears that flag for good, while handing it to the
 * hero only changes how he looks when splashed. The magnet either brings up the umbrella for the
 * bag or, used on the cover, fails the level. The flags change at once, and timelines then show
 * the result.
 */
#include "game/levels/Level17.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/level/Window_Bag.h"

namespace game {

using engine::Ease;
using engine::Node;

const engine::TypeInfo& Level17::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level17>("Level17", &LevelBase::StaticType())
                                         .With(&Level17::AddSceneFields<>)
                                         .Handler("GetL16Umbrella", &Level17::GetL16Umbrella)
                                         .Handler("GiveUmbrella", &Level17::GiveUmbrella)
                                         .Handler("SetL16Magnet", &Level17::SetL16Magnet)
                                         .Handler("SetL16Umbrella", &Level17::SetL16Umbrella)
                                         .Handler("ClickStop", &Level17::ClickStop)
                                         .Build();
  return t;
}

void Level17::GetL16Umbrella() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    PlayEffect(SoundName::effect_magnet);
    if (Node* m = magnet.Get()) {
      // The magnet is placed and turned before it is shown, so it does not flash up at its earlier
      // place.
      m->SetLocalPosition({-210, 169, 0});
      m->SetLocalEuler({0, 0, -90});
    }
    Show(magnet, true);
  });
  seq.Insert(0, engine::DoShakePosition(magnet.Get(), 1, 10, 100, 90, true));
  // Fill and rise share the same second, so more of the umbrella comes into view as it climbs.
  seq.Insert(0, engine::DoFillAmount(umbrella.Get(), 1, 1));
  seq.Insert(0, engine::DoLocalMoveY(NodeOf(umbrella), 119, 1));
  seq.InsertCallback(1, [this] {
    Show(magnet, false);
    Show(umbrella, false);
    // The item sets out from where the umbrella was drawn; hiding the node does not change its
    // position.
    if (Window_Bag* bag = m_WindowBag.Get()) bag->GetItem("L16Umbrella", true, NodeOf(umbrella)->WorldPosition());
  });
}

// Only records the umbrella; Splash reads the flag to choose the pictures.
void Level17::GiveUmbrella() { withUmbrella = true; }

void Level17::SetL16Magnet() {
  Failed(0, 0, 5);
  Node* lid = NodeOf(cover);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoShakePosition(lid, 1, 5, 100, 90, true));
  seq.InsertCallback(0.8, [this] {
    // The cover becomes fully opaque at once, where SetL16Umbrella fades it in over a second.
    if (engine::Image* c = cover.Get()) c->SetColor({1, 1, 1, 1});
    Show(hole, true);
  });
  seq.Insert(0.8, engine::DoLocalMoveY(lid, 750, 1));
  // 2160 degrees are six whole turns, spread evenly over the rise and the fall (0.8 to 2.8 s), so
  // the lid lands the way it lay.
  seq.Insert(0.8, engine::DoLocalRotateBy(lid, {2160, 0, 0}, 2).SetEase(Ease::Linear));
  seq.Insert(0.8, engine::DoFade(hole->GetComponent<engine::Image>(), 120.0f / 255.0f, 1));
  seq.Insert(0.8, engine::DoFade(groundMask.Get(), 1, 1));
  // The dust depends on the landing, so it gets a timeline of its own, started when the lid is
  // down at 2.8 s.
  seq.Insert(1.8, engine::DoLocalMoveY(lid, -125, 1).SetEase(Ease::Linear).OnComplete([this] {
    Show(smoke, true);
    Node* puff = NodeOf(smoke);
    const engine::Sequence dust = NewTimeline();
    dust.Insert(0, engine::DoScale(puff, 1.3f, 0.5f));
    dust.Insert(0.5, engine::DoFade(smoke.Get(), 0, 0.5f));
  }));
  // The hero is struck before the lid reaches the ground: at 2.55 s it has done three quarters of
  // the way from 750 to -125 and is at about 94.
  seq.InsertCallback(2.55, [this] {
    Show(roleUseMagnet, false);
    Show(roleDown, true);
    GetAchieve(2);
  });
}

void Level17::SetL16Umbrella() {
  // Cleared at once, but the hero can hail a car only from 1 s on, when clickStop becomes
  // touchable.
  hasWater = false;
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(1, [this] {
    Show(roleUseUmbrella, false);
    Show(roleStand, true);
    SetTouchable(clickStop, true);
  });
  seq.Insert(1, engine::DoFade(groundMask.Get(), 1, 1));
  seq.Insert(1, engine::DoFade(cover.Get(), 1, 1));
}

void Level17::ClickStop() {
  // Both endings start from the waving picture, so the swap comes before the choice.
  Show(roleWave, true);
  Show(roleStand, false);
  if (hasWater)
    Splash();
  else
    TakenAlong();
}

void Level17::Splash() {
  Failed(0, 0, 4);
  Node* passing = NodeOf(car);
  Node* wave = NodeOf(water);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(1, [this] {
    // The flag is read when the callback runs, not at the tap.
    if (!withUmbrella) return;
    Show(umbrellaInHands, false);
    Show(roleWave, false);
    Show(roleWithUmbrella, true);
  });
  seq.InsertCallback(1.8, [this] {
    const int n = engine::Random::Instance().Range(1, kCarPictures);
    // The picture is changed at the moment the car sets off; a draw of 3 gives "Car3".
    TakePicture(car.Get(), "Car" + std::to_string(n));
  });
  seq.Insert(1.8, engine::DoLocalMoveX(passing, -750, 1).SetEase(Ease::Linear));
  seq.Insert(2.1, engine::DoScale(wave, 1.5f, 1));
  seq.Insert(2.1, engine::DoFade(water.Get(), 1, 1));
  // The water is at its largest and fully opaque at 2.1 + 1 = 3.1 s, so the change to the wet
  // picture happens behind it, and the wave then sinks away.
  seq.InsertCallback(3.1, [this] {
    if (withUmbrella) {
      Show(wetRoleWithUmbrella, true);
      Show(roleWithUmbrella, false);
      GetAchieve(1);
    } else {
      Show(roleWave, false);
      Show(wetRole, true);
    }
  });
  seq.Insert(3.1, engine::DoScale(wave, 1, 0.5f));
  seq.Insert(3.1, engine::DoFade(water.Get(), 0, 0.5f));
}

// The car stops by 1.5 s, the hero fades out from 2 to 2.5 s as if getting in, and the car then
// drives on without a pause.
void Level17::TakenAlong() {
  SetStepNow(3);
  Success(1, 1, 4);
  Node* taxi = NodeOf(car);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(1, engine::DoLocalMoveX(taxi, 40, 0.5f));
  seq.Insert(2, engine::DoFade(roleWave.Get(), 0, 0.5f));
  seq.Insert(2.5, engine::DoLocalMoveX(taxi, -750, 0.5f));
  seq.InsertCallback(3, [this] { GetAchieve(0); });
}

}  // namespace game
