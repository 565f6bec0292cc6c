/*
 * Plays the scene at the door, with two separate conditions deciding how it ends. Whether the cat
 * node is active decides what a tap on the hole does, and isHoleActive decides what a tap on the
 * door does. Feeding the cat hides it, which turns the hole from a failure into the escape. The
 * escape is one long timeline across two scenes, and it hands the fish rain to a helper that uses
 * up a working copy of the fish list.
 */
#include "game/levels/Level16.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Node;
using engine::Vec3;

const engine::TypeInfo& Level16::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level16>("Level16", &LevelBase::StaticType())
                                         .With(&Level16::AddSceneFields<>)
                                         .RequiredField("fishes", &Level16::fishes)
                                         .Handler("SetL17Shovel", &Level16::SetL17Shovel)
                                         .Handler("ClickDigAHole", &Level16::ClickDigAHole)
                                         .Handler("ClickWithCat", &Level16::ClickWithCat)
                                         .Handler("ClickHole", &Level16::ClickHole)
                                         .Handler("ClickDoor", &Level16::ClickDoor)
                                         .Build();
  return t;
}

void Level16::Init() {
  // The base set-up runs first, then the speech bubble grows to full size.
  LevelBase::Init();
  engine::DoScale(chat.Get(), 1, kBubbleSeconds);
}

void Level16::SetL17Shovel() { PlayEffect(SoundName::effect_dighole); }

void Level16::ClickDigAHole() {
  // Read by ClickDoor, where it picks the longer scene with the second officer.
  isHoleActive = true;
  PlayEffect(SoundName::effect_dighole);
}

// The cat is placed and fades in, the fish drops from 0.5 to 1.3 s, then one picture of the cat
// with the fish replaces both and fades out by 1.8 s.
void Level16::ClickWithCat() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    if (Node* c = NodeOf(cat)) c->SetLocalPosition({80, -450, 0});
  });
  seq.Insert(0, engine::DoFade(cat.Get(), 1, 0.5f));
  seq.Insert(0.5, engine::DoLocalMoveY(fish.Get(), -115, 0.8f).SetEase(Ease::InSine));
  seq.InsertCallback(1.3, [this] {
    Show(fish, false);
    // This is the state ClickHole tests: from here on the hole leads to the escape.
    Show(cat, false);
    PlayEffect(SoundName::effect_cat);
    Show(catEatFish, true);
  });
  seq.Insert(1.3, engine::DoLocalMove(catEatFish.Get(), {210, -90}, 0.5f));
  seq.Insert(1.3, engine::DoFade(catEatFish->GetComponent<engine::Image>(), 0, 0.5f));
  seq.InsertCallback(1.8, [this] {
    SetTouchable(clickHole, true);
    SetTouchable(clickDoor, true);
  });
}

void Level16::ClickHole() {
  // A cat that is not there at all counts as gone, the same as a hidden one.
  if (const Node* c = NodeOf(cat); c && c->ActiveSelf())
    FishOnTheHead();
  else
    RunAway();
}

// Adds the opening second of both hole endings to the caller's timeline, which is why their own
// steps begin at 1 s.
void Level16::Laugh(const engine::Sequence& seq) const {
  seq.InsertCallback(0, [] { PlayEffect(SoundName::effect_laugh); });
  seq.Insert(0, engine::DoFade(roleStand.Get(), 0, 1));
  seq.Insert(0, engine::DoFade(roleLaugh.Get(), 1, 1));
}

void Level16::FishOnTheHead() {
  Failed(0, 0, 3);
  const engine::Sequence seq = NewTimeline();
  Laugh(seq);
  seq.Insert(1, engine::DoLocalMoveY(fish.Get(), -150, 1).SetEase(Ease::InSine));
  // The fish starts at 1 s and falls for 1 s, so the hit, the stunned picture and the bounce all
  // belong at 2 s.
  seq.InsertCallback(2, [this] {
    PlayEffect(SoundName::effect_hit);
    Show(roleStun, true);
    Show(roleLaugh, false);
    GetAchieve(2);
  });
  seq.Insert(2, engine::DoLocalJump(fish.Get(), {428, -445}, 100, 1, 1));
  seq.Insert(2, engine::DoLocalRotateBy(fish.Get(), {0, 0, -90}, 1));
}

// The hero laughs, runs out of the first scene by 2 s and enters the second one after the scenes
// have slid over. A fish knocks him down at 7 s, the fish rain starts at 8 s, and a car arrives at
// 11 s and leaves with him at 13 s.
void Level16::RunAway() {
  SetStepNow(4);
  Success(1, 1, 14);
  const engine::Sequence seq = NewTimeline();
  Laugh(seq);
  // Thirty turns of 0.5 s last 15 s, from 1 s to 16 s, so the legs turn for as long as roleRun is
  // on view.
  seq.Insert(1, engine::DoLocalRotateBy(roleLeg.Get(), {0, 0, -360}, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetLoops(30, engine::LoopType::Restart));
  seq.InsertCallback(1, [this] {
    Show(roleRun, true);
    Show(roleLaugh, false);
  });
  seq.Insert(1, engine::DoLocalMoveX(roleRun.Get(), 500, 1).SetEase(Ease::InBack));
  seq.InsertCallback(2.5, [this] {
    if (Node* runner = roleRun.Get()) {
      // From here his coordinates count within scene2, so the position is set anew right after the
      // change of parent, before his next move at 4 s.
      runner->SetParent(scene2.Get(), false, 1);
      runner->SetLocalPosition({-1300, -300, 0});
    }
  });
  seq.Insert(2.5, engine::DoLocalMoveX(scene1.Get(), -750, 1));
  seq.Insert(2.5, engine::DoLocalMoveX(scene2.Get(), 750, 1));
  seq.Insert(4, engine::DoLocalMoveX(roleRun.Get(), -750, 1).SetEase(Ease::Linear));
  seq.Insert(5, engine::DoLocalMoveX(roleRun.Get(), 750, 2).SetEase(Ease::Linear));
  // Runner and street move by opposite amounts in the same linear 2 s, so with scene2 unscaled he
  // runs on the spot: 750 - 750 = 0 at the start and -750 + 750 = 0 at the end.
  seq.Insert(5, engine::DoLocalMoveX(scene2.Get(), -750, 2).SetEase(Ease::Linear));
  // The fall ends at 7 s, exactly when the run does. The bounce is started from the completion and
  // runs outside the timeline.
  seq.Insert(6, engine::DoLocalMoveY(fish1.Get(), 0, 1).SetEase(Ease::InQuint).OnComplete([this] {
    PlayEffect(SoundName::effect_hit);
    engine::DoLocalJump(fish1.Get(), {965, -340}, 100, 1, 0.5f);
    engine::DoLocalRotateBy(fish1.Get(), {0, 0, -90}, 0.5f);
    Show(roleRun, false);
    Show(roleDown, true);
  }));
  seq.InsertCallback(8, [this] { GetAchieve(0); });
  // A working copy: DropRandomFish removes entries from it, while the list set in the template
  // stays whole.
  fishesLeft = fishes;
  // One callback per fish, 0.07 s apart. With ten fish the last one starts at 8.63 s.
  for (std::size_t i = 0; i < fishes.size(); ++i)
    seq.InsertCallback(8 + static_cast<double>(i) * 0.07, [this] { DropRandomFish(); });
  seq.InsertCallback(11, [this] {
    Show(car1, true);
    PlayEffect(SoundName::effect_brake);
  });
  seq.Insert(11, engine::DoLocalMoveX(car1.Get(), 750, 0.5f));
  seq.InsertCallback(12, [this] {
    Show(car1, false);
    Show(car2, true);
  });
  seq.InsertCallback(13, [this] {
    PlayEffect(SoundName::effect_enginestart);
    Show(roleDown, false);
  });
  seq.Insert(13, engine::DoLocalMoveX(car2.Get(), 1500, 0.5f).SetEase(Ease::InBack));
}

void Level16::DropRandomFish() {
  // With nothing left there is no index to draw.
  if (fishesLeft.empty()) return;
  const auto pick = fishesLeft.begin() + engine::Random::Instance().Index(static_cast<int>(fishesLeft.size()));
  // The node is taken out first, since erasing makes the iterator invalid.
  Node* falling = pick->Get();
  fishesLeft.erase(pick);
  // A relative move: every fish falls by 1240 from its own height, so differences in height
  // between them are kept.
  engine::DoLocalMoveY(falling, -1240, 0.5f).SetRelative().SetEase(Ease::InSine).OnComplete([] {
    PlayEffect(SoundName::effect_hit);
  });
}

void Level16::ClickDoor() {
  const engine::Sequence seq = NewTimeline();
  if (!isHoleActive) {
    Failed(0, 0, 3);
    seq.InsertCallback(0.5, [this] {
      Show(chat, false);
      Show(roleStand, false);
      Show(roleScare, true);
    });
    seq.Insert(1.5, engine::DoFade(mask.Get(), 1, 1));
    return;
  }
  Failed(0, 0, 7);
  seq.InsertCallback(0.5, [this] { Show(chat, false); });
  seq.Insert(0.5, engine::DoFade(police1.Get(), 0, 0.5f));
  // The officer has just faded out, so the jump to his new place is not seen; he fades in there.
  seq.InsertCallback(1, [this] {
    if (Node* officer = NodeOf(police1)) officer->SetLocalPosition({-55, 190, 0});
  });
  seq.Insert(1, engine::DoFade(police1.Get(), 1, 0.5f));
  seq.InsertCallback(2, [this] {
    PlayEffect(SoundName::effect_mansurprise);
    Show(police1Scare, true);
    Show(police1, false);
  });
  seq.Insert(2.5, engine::DoScale(police1Scare.Get(), 0, 1));
  seq.InsertCallback(4.5, [this] {
    PlayEffect(SoundName::effect_girlha);
    Show(police2Magic, true);
    Show(police2, false);
  });
  seq.InsertCallback(5, [this] {
    Show(roleStand, false);
    Show(roleFly, true);
  });
  seq.Insert(5, engine::DoLocalMove(roleFly.Get(), {-130, 0}, 1).SetEase(Ease::InSine));
  // The flight would last until 6 s; it is cut short at 5.7 s, and the smoke appears together with
  // the change of pictures.
  seq.InsertCallback(5.7, [this] {
    PlayEffect(SoundName::effect_dighole);
    Show(smoke, true);
    Show(hole, true);
    Show(roleFly, false);
    Show(police2WithRole, true);
    GetAchieve(1);
  });
  seq.Insert(5.7, engine::DoScale(NodeOf(smoke), 1.5f, 1));
  seq.Insert(5.7, engine::DoFade(smoke.Get(), 0, 1));
}

}  // namespace game
