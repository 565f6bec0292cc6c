/*
 * Settles a hitch-hiking level with one flag: withRaincoat, set by WearRaincoat, sends either hail
 * to PickedUp or to Soaked. Before that, Update polls the shake detector until DropBranch disarms
 * it and brings the branch within touch. GetL4Raincoat then uses the same branch picture as a prop
 * to fetch the raincoat into the bag. Both endings animate the same car and water pictures.
 */
#include "game/levels/Level6.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/level/Window_Bag.h"

namespace game {

using engine::Ease;
using engine::Node;

const engine::TypeInfo& Level6::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level6>("Level6", &LevelBase::StaticType())
                                         .With(&Level6::AddSceneFields<>)
                                         .Handler("ClickBranch", &Level6::ClickBranch)
                                         .Handler("GetL4Raincoat", &Level6::GetL4Raincoat)
                                         .Handler("WearRaincoat", &Level6::WearRaincoat)
                                         .Handler("ClickWave", &Level6::ClickWave)
                                         .Handler("ClickStop", &Level6::ClickStop)
                                         .Build();
  return t;
}

void Level6::Update() {
  LevelBase::Update();
  if (shake.Armed() && !HasEnded() && shake.Poll()) DropBranch();
}

// The branch turns by 720 degrees, two full turns, so it lands at the angle it started from. It
// can be touched only once the one-second fall is over.
void Level6::DropBranch() {
  shake.Disarm();
  const engine::Sequence seq = NewTimeline();
  ShakeCamera(seq, 0);
  SetStepNow(0);
  Node* falling = NodeOf(branch);
  seq.Insert(0, engine::DoLocalMove(falling, {-290, -135}, 1));
  seq.Insert(0, engine::DoLocalRotateBy(falling, {0, 0, 720}, 1));
  seq.InsertCallback(1, [this] { SetTouchable(branch, true); });
}

// Poses the branch below the raincoat and swings it up from 175 to 225 and back, 0.5 s each way.
// It fades out from 0.5 to 0.8 s, so the end of the way down is not seen.
void Level6::GetL4Raincoat() {
  Node* stick = NodeOf(branch);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [stick] {
    stick->SetLocalPosition({0, 175, 0});
    stick->SetLocalEuler({0, 0, 60});
    stick->SetActive(true);
  });
  seq.Insert(0, engine::DoLocalMoveY(stick, 225, 0.5f).SetLoops(2, engine::LoopType::Yoyo));
  seq.Insert(0, engine::DoFade(branch.Get(), 1, 0.3f));
  // At the top of the swing the raincoat leaves the scene and goes to the bag. Without a bag it is
  // hidden all the same, but nothing is handed over.
  seq.InsertCallback(0.5, [this] {
    Show(raincoat, false);
    // No start position: the raincoat flies in from where the finger was.
    if (Window_Bag* bag = m_WindowBag.Get()) bag->GetItem("L4Raincoat", true, {});
  });
  seq.Insert(0.5, engine::DoFade(branch.Get(), 0, 0.3f));
}

// Without the raincoat the two hails differ only in the achievement: 1 for waving, 2 for stopping.
void Level6::ClickWave() {
  if (withRaincoat)
    PickedUp();
  else
    Soaked(1);
}

void Level6::ClickStop() {
  if (withRaincoat)
    PickedUp();
  else
    Soaked(2);
}

void Level6::PickedUp() {
  SetStepNow(4);
  Success(1, 1, 5);
  Show(roleWithRaincoatWave, true);
  Show(roleWithRaincoat, false);
  Node* car = NodeOf(img_Car);
  Node* water = NodeOf(img_Water);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(1, engine::DoLocalMoveX(car, 75, 0.5f).SetEase(Ease::Linear));
  seq.Insert(1.5, engine::DoFade(img_Water.Get(), 1, 1));
  seq.Insert(1.5, engine::DoScale(water, 1.5f, 1));
  seq.Insert(2.5, engine::DoFade(img_Water.Get(), 0, 0.5f));
  seq.Insert(2.5, engine::DoScale(water, 1, 0.5f));
  seq.InsertCallback(2.5, [this] {
    Show(roleWithRaincoatWave, false);
    Show(roleWithWetRaincoat, true);
  });
  seq.Insert(3.5, engine::DoFade(roleWithWetRaincoat.Get(), 0, 0.5f));
  seq.Insert(4, engine::DoLocalMoveX(car, -750, 0.5f).SetEase(Ease::Linear));
  seq.InsertCallback(4, [this] { GetAchieve(0); });
}

// Here the car crosses in one linear run from 1 to 2 s without halting, and the splash starts on
// the way, at 1.45 s.
void Level6::Soaked(int achievement) {
  Failed(0, 0, 4.5f);
  Show(roleWave, true);
  Show(role, false);
  TakePicture(img_Car.Get(), "Car" + std::to_string(engine::Random::Instance().Range(1, 4)));
  Node* water = NodeOf(img_Water);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(1, engine::DoLocalMoveX(NodeOf(img_Car), -750, 1).SetEase(Ease::Linear));
  seq.Insert(1.45, engine::DoFade(img_Water.Get(), 1, 1));
  seq.Insert(1.45, engine::DoScale(water, 1.5f, 1));
  seq.Insert(2.45, engine::DoFade(img_Water.Get(), 0, 0.5f));
  seq.Insert(2.45, engine::DoScale(water, 1, 0.5f));
  // The wet figure comes in when the splash is at full size and opacity (1.45 + 1); the
  // achievement follows once the water has faded, at 2.45 + 0.5 = 2.95 s.
  seq.InsertCallback(2.45, [this] {
    Show(roleWave, false);
    Show(wetRole, true);
  });
  seq.InsertCallback(2.95, [this, achievement] { GetAchieve(achievement); });
}

}  // namespace game
