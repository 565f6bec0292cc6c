/*
 * Runs a road crossing where two looping cars limit when the hero can go and the state of the
 * light decides how it ends. Gloves, bag and mirror can come in any order: two flags and the ray
 * picture now shown hold the progress, and each handler swaps in the picture that fits. Once all
 * three are used, greenRay2 shows and TurnLightGreen swaps the lights. ClickCrossTheRoad then
 * reads the shown light to choose between Success and Failed.
 */
#include "game/levels/Level13.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Image;

const engine::TypeInfo& Level13::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level13>("Level13", &LevelBase::StaticType())
                                         .With(&Level13::AddSceneFields<>)
                                         .Handler("ClickRayLamp", &Level13::ClickRayLamp)
                                         .Handler("SetL13Gloves", &Level13::SetL13Gloves)
                                         .Handler("SetL13PlasticBag", &Level13::SetL13PlasticBag)
                                         .Handler("SetL13Mirror", &Level13::SetL13Mirror)
                                         .Handler("ClickCrossTheRoad", &Level13::ClickCrossTheRoad)
                                         .Build();
  return t;
}

void Level13::Init() {
  LevelBase::Init();
  car1Seq = DriveCar(car1.Get(), car1IsDriving, {750, 375}, -750);
  car2Seq = DriveCar(car2.Get(), car2IsDriving, {-750, 200}, 750);
}

// The callbacks keep a reference to `driving`, so it must outlive the sequence; Init passes fields
// of the level.
engine::Sequence Level13::DriveCar(Image* car, bool& driving, engine::Vec2 start, float endX) {
  // Drawn once per car, so the rhythm stays the same for all passes. A wait of 2 gives a pass of 3
  // s and 15 passes in 45 s; a wait of 3 gives 4 s and 60 s.
  const double wait = engine::Random::Instance().Range(2, 3);
  engine::Node* body = car->GetNode();
  const engine::Sequence seq = NewTimeline();
  // Each pass must first put the car back at its start, since the last one left it at endX. Only x
  // and y are set; z is kept.
  seq.InsertCallback(wait, [car, body, &driving, start] {
    driving = true;
    body->SetLocalPosition({start.x, start.y, body->LocalPosition().z});
    TakePicture(car, "Car" + std::to_string(engine::Random::Instance().Range(1, 4)));
  });
  seq.Insert(wait, engine::DoLocalMoveX(body, endX, 1).SetEase(Ease::Linear));
  seq.InsertCallback(wait + 1, [&driving] { driving = false; });
  seq.SetLoops(kCarPasses, engine::LoopType::Restart);
  return seq;
}

void Level13::ClickRayLamp() {
  Failed(0, 0, 3);
  engine::Node* shock = electricShock1.Get();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    PlayEffect(SoundName::effect_dianliu);
    Show(roleStand, false);
    Show(electricShock1, true);
    GetAchieve(1);
  });
  // Scale and position are separate properties, so both shakes can run on the same node for the 2
  // s until the picture changes.
  seq.Insert(0, engine::DoShakeScale(shock, 2, 0.2f, 100, 90, true));
  seq.Insert(0, engine::DoShakePosition(shock, 2, 5, 100, 90, true));
  seq.InsertCallback(2, [this] {
    Show(electricShock2, true);
    Show(electricShock1, false);
  });
}

// Switches the lamp on with the ray that fits what is already in place. With the bag and the
// mirror set beforehand, greenRay2 shows at once and the light changes.
void Level13::SetL13Gloves() {
  if (!setPlasticBag) {
    Show(setMirror ? ray2 : ray1, true);
  } else if (!setMirror) {
    Show(greenRay1, true);
  } else {
    Show(greenRay2, true);
    TurnLightGreen();
  }
}

// The flag is set even when no ray shows, so that SetL13Gloves finds it later. With the mirror in
// place, ray2 becomes greenRay2, which also turns the light.
void Level13::SetL13PlasticBag() {
  setPlasticBag = true;
  if (IsShown(ray1)) {
    Show(greenRay1, true);
    Show(ray1, false);
  } else if (IsShown(ray2)) {
    Show(greenRay2, true);
    Show(ray2, false);
    TurnLightGreen();
  }
}

// Mirrors SetL13PlasticBag: a plain ray is only turned, ray1 to ray2, while a green one becomes
// greenRay2 and reaches the light.
void Level13::SetL13Mirror() {
  setMirror = true;
  if (IsShown(ray1)) {
    Show(ray2, true);
    Show(ray1, false);
  } else if (IsShown(greenRay1)) {
    Show(greenRay2, true);
    Show(greenRay1, false);
    TurnLightGreen();
  }
}

void Level13::TurnLightGreen() {
  Show(greenLight, true);
  Show(redLight, false);
}

void Level13::ClickCrossTheRoad() {
  // A tap while a car is on its way does nothing and can be repeated. With waits of 2 and 3 the
  // cars drive at 2 to 3, 5 to 6 and at 3 to 4, 7 to 8, so the road is free from 4 to 5.
  if (car1IsDriving || car2IsDriving) return;
  // Both cars are in their waits here, so stopping the loops leaves none halfway across and no
  // flag set.
  car1Seq.Kill();
  car2Seq.Kill();
  const engine::Sequence seq = NewTimeline();
  StartCrossing(seq);
  if (IsShown(redLight)) {
    Failed(0, 0, 3.5f);
    // A camera flash: the mask comes up in 0.2 s and takes 3 s to fade, starting when the second
    // stage of the crossing is fully shown.
    seq.Insert(2, engine::DoFade(Mask.Get(), 1, 0.2f).SetEase(Ease::Linear));
    seq.InsertCallback(2, [this] {
      PlayEffect(SoundName::effect_camera);
      GetAchieve(2);
    });
    seq.Insert(2.2, engine::DoFade(Mask.Get(), 0, 3));
    return;
  }
  Success(1, 1, 5);
  // Each stage fades out while the next fades in over the same second, the figure and its hair
  // together: stage 3 is full at 3 s, the laugh at 4.
  seq.Insert(2, engine::DoFade(crossTheRoad2.Get(), 0, 1));
  seq.Insert(2, engine::DoFade(hair2.Get(), 0, 1));
  seq.Insert(2, engine::DoFade(crossTheRoad3.Get(), 1, 1));
  seq.Insert(2, engine::DoFade(hair3.Get(), 1, 1));
  seq.InsertCallback(3, [this] {
    PlayEffect(SoundName::effect_laugh);
    GetAchieve(0);
  });
  seq.Insert(3, engine::DoFade(crossTheRoad3.Get(), 0, 1));
  seq.Insert(3, engine::DoFade(hair3.Get(), 0, 1));
  seq.Insert(3, engine::DoFade(roleLaugh.Get(), 1, 1));
}

// Ends at 2 s with stage 2 fully shown, so callers add their own steps from 2 on.
void Level13::StartCrossing(const engine::Sequence& seq) const {
  seq.InsertCallback(0, [this] { Show(roleStand, false); });
  seq.Insert(0, engine::DoFade(crossTheRoad1.Get(), 1, 1));
  seq.Insert(0, engine::DoFade(hair1.Get(), 1, 1));
  seq.Insert(1, engine::DoFade(crossTheRoad1.Get(), 0, 1));
  seq.Insert(1, engine::DoFade(hair1.Get(), 0, 1));
  seq.Insert(1, engine::DoFade(crossTheRoad2.Get(), 1, 1));
  seq.Insert(1, engine::DoFade(hair2.Get(), 1, 1));
}

}  // namespace game
