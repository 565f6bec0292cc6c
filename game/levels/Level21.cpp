/*
 * Plays out the player's moves in this level as timelines of tweens and timed callbacks. Throwing
 * the umbrella ends nothing: it takes the apple off the tree and into the bag. The two stone moves
 * report failure at once, while hailing the car branches on whether the shield is on show at that
 * moment. The endings with an animation call Success or Failed first and then build their
 * timelines, so the result is already settled while the pictures are still changing.
 */
#include "game/levels/Level21.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/level/Window_Bag.h"

namespace game {

using engine::Ease;
using engine::Image;
using engine::Node;

const engine::TypeInfo& Level21::StaticType() {
  // Built once, on the first call, and reused after that. The quoted names are what the handlers
  // are registered under, so renaming a method does not rename its handler.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level21>("Level21", &LevelBase::StaticType())
                                         .With(&Level21::AddSceneFields<>)
                                         .Handler("UseUmbrella", &Level21::UseUmbrella)
                                         .Handler("UseStone", &Level21::UseStone)
                                         .Handler("SetL23WindStone", &Level21::SetL23WindStone)
                                         .Handler("ClickStop", &Level21::ClickStop)
                                         .Build();
  return t;
}

void Level21::UseUmbrella() {
  Node* thrown = umbrella.Get();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [thrown] {
    thrown->SetSiblingIndex(6);
    thrown->SetLocalPosition({110, -50, thrown->LocalPosition().z});
    thrown->SetLocalEuler({0, 0, -140});
  });
  seq.Insert(0, engine::DoLocalMove(thrown, {-450, 720}, 1));
  // The apple is hit 0.4 s into the umbrella's 1 s flight. Its world position is read before it is
  // hidden and handed to the bag as the item's starting point; with no bag window the apple just
  // disappears.
  seq.InsertCallback(0.4, [this] {
    Node* fruit = apple.Get();
    const engine::Vec3 from = fruit->WorldPosition();
    Show(apple, false);
    if (Window_Bag* bag = m_WindowBag.Get()) bag->GetItem("L23Apple", true, from);
  });
}

void Level21::UseStone() {
  GetAchieve(1);
  Failed(0, 0, 1);
}

void Level21::SetL23WindStone() {
  Failed(0, 0, 3);
  Node* flyer = roleFly.Get();
  // One turn round the waterspout: in front of it on the way right, behind it
  // (the spout is its parent's first child) on the way back.
  const engine::Sequence flight = NewTimeline().Pause();
  // One turn takes 0.5 s, a quarter second each way, and ten turns make 5 s of whirling. The half
  // turn about Y mirrors the picture shortly after each change of direction.
  flight.Insert(0, engine::DoLocalMove(flyer, {310, -15}, 0.25f).SetEase(Ease::Linear));
  flight.InsertCallback(0.05, [flyer] { flyer->SetLocalEuler({0, 180, 0}); });
  flight.InsertCallback(0.25, [flyer] { flyer->SetSiblingIndex(1); });
  flight.Insert(0.25, engine::DoLocalMove(flyer, {-225, 120}, 0.25f).SetEase(Ease::Linear));
  flight.InsertCallback(0.3, [flyer] { flyer->SetLocalEuler({0, 0, 0}); });
  flight.InsertCallback(0.5, [flyer] { flyer->SetSiblingIndex(0); });
  flight.SetLoops(10, engine::LoopType::Restart);

  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoLocalMoveX(Waterspouts.Get(), -600, 3).SetEase(Ease::Linear));
  // The flight was created paused and starts only here, when roleFly replaces the standing figure,
  // so the turns are not used up while he is still hidden.
  seq.InsertCallback(0.5, [this, flight] {
    Show(roleStand, false);
    Show(roleFly, true);
    flight.Play();
    GetAchieve(2);
  });
}

void Level21::ClickStop() {
  if (IsShown(shield))
    ShieldedRide();
  else
    Splashed();
}

void Level21::ShieldedRide() {
  Show(roleWave, true);
  Show(roleStand, false);
  Success(1, 1, 6);
  Node* carNode = NodeOf(car);
  Node* splash = NodeOf(water);
  Image* shieldImage = shield->GetComponent<Image>();
  Image* flashImage = shield2->GetComponent<Image>();
  const engine::Sequence seq = NewTimeline();
  // The car arrives between 1 and 1.5 s, the splash swells until 2 s and then shrinks and fades.
  // The hero fades out from 3.5 to 4.5 s, so he is gone from the kerb when the car drives off.
  seq.Insert(1, engine::DoLocalMoveX(carNode, 75, 0.5f));
  seq.Insert(1.5, engine::DoScale(splash, 1.5f, 0.5f).SetEase(Ease::Linear));
  seq.InsertCallback(2, [this, shieldImage] {
    Show(roleStand, true);
    Show(roleWave, false);
    Show(shield2, true);
    // Only the picture's alpha is cleared; the shield node itself stays active.
    if (shieldImage) shieldImage->SetAlpha(0);
  });
  seq.Insert(2, engine::DoFade(water.Get(), 0, 0.5f));
  seq.Insert(2, engine::DoScale(splash, 1, 0.5f));
  if (flashImage) seq.Insert(2.5, engine::DoFade(flashImage, 0, 1));
  if (Image* standing = roleStand->GetComponent<Image>()) seq.Insert(3.5, engine::DoFade(standing, 0, 1));
  seq.Insert(4.5, engine::DoLocalMoveX(carNode, -750, 0.5f).SetEase(Ease::Linear));
  seq.InsertCallback(4.5, [this] { GetAchieve(0); });
}

void Level21::Splashed() {
  Failed(0, 0, 3);
  // Read once, up front: the hold timeline hides umbrellaInHands at 1 s, so asking again at 1.9 s
  // would pick the wrong soaked picture.
  const bool withUmbrella = IsShown(umbrellaInHands);
  if (withUmbrella) {
    const engine::Sequence hold = NewTimeline();
    hold.InsertCallback(0, [this] {
      Show(roleWave, true);
      Show(roleStand, false);
    });
    hold.InsertCallback(1, [this] {
      Show(roleWave, false);
      Show(umbrellaInHands, false);
      Show(roleWithUmbrella, true);
    });
  } else {
    Show(roleWave, true);
    Show(roleStand, false);
  }
  Node* splash = NodeOf(water);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(1, engine::DoLocalMoveX(NodeOf(car), -750, 1).SetEase(Ease::Linear));
  seq.Insert(1.4, engine::DoScale(splash, 1.5f, 0.5f));
  seq.InsertCallback(1.9, [this] {
    Show(roleStand, true);
    Show(roleWave, false);
  });
  seq.Insert(1.9, engine::DoFade(water.Get(), 0, 0.5f));
  seq.Insert(1.9, engine::DoScale(splash, 1, 0.5f));
  // Without the umbrella, this hides the roleStand that the callback above has just shown at the
  // same 1.9 s, so it has to be added after that one.
  seq.InsertCallback(1.9, [this, withUmbrella] {
    if (withUmbrella) {
      Show(wetRoleWithUmbrella, true);
      Show(roleWithUmbrella, false);
    } else {
      Show(roleStand, false);
      Show(wetRole, true);
    }
  });
}

}  // namespace game
