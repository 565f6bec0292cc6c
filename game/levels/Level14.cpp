/*
 * Plays the wall scene's answers to the player's actions, through handlers registered by name that
 * move, fade, show and hide scene nodes. The visible state of posters1 carries progress between
 * them: scraping hides the poster, and the climb reads it to choose between sliding down and
 * winning. Further tap targets are switched on from timeline callbacks, not at the tap itself.
 */
#include "game/levels/Level14.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/level/Window_Bag.h"

namespace game {

using engine::Ease;
using engine::Node;
using engine::Vec3;

const engine::TypeInfo& Level14::StaticType() {
  // Built once, on the first call. The parent's info is an argument here, so it is obtained before
  // this type is defined.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level14>("Level14", &LevelBase::StaticType())
                                         .With(&Level14::AddSceneFields<>)
                                         .Field("smallTree", &Level14::smallTree)
                                         .Handler("GetL14Nest", &Level14::GetL14Nest)
                                         .Handler("ClickPosters1", &Level14::ClickPosters1)
                                         .Handler("ClickClimbTheWall", &Level14::ClickClimbTheWall)
                                         .Handler("UseWanmusheng", &Level14::UseWanmusheng)
                                         .Build();
  return t;
}

void Level14::GetL14Nest() {
  Node* stick = NodeOf(pole);
  stick->SetLocalEuler({0, 0, 10});
  stick->SetLocalPosition({-150, 90, stick->LocalPosition().z});
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoFade(pole.Get(), 1, 0.5f));
  seq.Insert(0, engine::DoLocalMoveY(stick, 125, 0.5f));
  seq.InsertCallback(0.5, [this] {
    Show(nest, false);
    // No start position: the nest flies in from the finger.
    if (Window_Bag* bag = m_WindowBag.Get()) bag->GetItem("L14Nest", true, Vec3{});
    // A poster already scraped off stays untouchable; only one still on the wall can be tapped.
    if (IsShown(NodeOf(posters1))) SetTouchable(posters1, true);
  });
  seq.Insert(0.5, engine::DoFade(pole.Get(), 0, 0.5f));
  seq.Insert(0.5, engine::DoLocalMoveY(stick, 90, 0.5f));
}

void Level14::ClickPosters1() {
  Node* scraper = NodeOf(pole2);
  Node* poster = NodeOf(posters1);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoFade(pole2.Get(), 1, 0.5f));
  seq.Insert(0, engine::DoLocalMove(scraper, {-70, 88}, 0.5f));
  seq.Insert(0.5, engine::DoFade(posters1.Get(), 0, 0.4f));
  seq.Insert(0.5, engine::DoLocalMoveY(poster, 155, 0.5f));
  seq.Insert(0.5, engine::DoFade(pole2.Get(), 0, 0.5f));
  seq.Insert(0.5, engine::DoLocalMove(scraper, {-145, 30}, 0.5f));
  // The poster's fade ends at 0.9 s, but it counts as present for ClickClimbTheWall until it is
  // hidden here at 1 s.
  seq.InsertCallback(1, [this] {
    Show(posters1, false);
    if (!IsShown(roleStand)) SetTouchable(clickClimbTheWall, true);
    SetTouchable(getL14Nest, true);
  });
}

void Level14::ClickClimbTheWall() {
  Node* climber = roleClimb.Get();
  if (IsShown(NodeOf(posters1))) {
    Failed(0, 0, 3);
    const engine::Sequence seq = NewTimeline();
    seq.Insert(0, engine::DoLocalMoveX(climber, 100, 1));
    seq.Insert(1, engine::DoLocalMoveY(climber, 15, 0.5f).SetEase(Ease::Linear));
    // Same start, length and easing as the climber's drop, so man and poster slide down together.
    seq.Insert(1, engine::DoLocalMoveY(NodeOf(posters1), 102, 0.5f).SetEase(Ease::Linear));
    seq.InsertCallback(1.5, [this] {
      Show(roleClimb, false);
      Show(roleDown, true);
      GetAchieve(2);
    });
    return;
  }
  SetStepNow(6);
  Success(1, 1, 3);
  // Runs outside a timeline, so GetAchieve(0) waits for the end of this 2 s move.
  engine::DoLocalMoveX(climber, 500, 2).SetEase(Ease::Linear).OnComplete([this] { GetAchieve(0); });
}

void Level14::UseWanmusheng() {
  Failed(0, 0, 3);
  const engine::Sequence seq = NewTimeline();
  // Every tree grows once, in a random order: each step draws one of those still waiting.
  auto waiting = std::make_shared<std::vector<engine::Handle<Node>>>(smallTree);
  for (size_t i = 0; i < smallTree.size(); ++i) {
    // The callbacks run after this method has returned, so they share one list through the
    // pointer; a copy per callback could draw the same tree twice.
    seq.InsertCallback(static_cast<double>(i) * 0.1, [waiting] {
      // There is one callback per tree and each removes one entry, so the list is never empty
      // here: three trees give sizes 3, 2 and 1 at 0, 0.1 and 0.2 s.
      const int pick = engine::Random::Instance().Index(static_cast<int>(waiting->size()));
      engine::DoScale((*waiting)[pick].Get(), 1, 0.5f);
      waiting->erase(waiting->begin() + pick);
    });
  }
  seq.InsertCallback(0.5, [this] { GetAchieve(1); });
}

}  // namespace game
