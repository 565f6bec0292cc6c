/*
 * Runs the bus scene, where the outcome hangs on two flags: whether the window is open and whether
 * the medicine has been given. The magazine clears the first seat and starts the friend's eating
 * loop, which the medicine then kills. Given with the window open, the medicine ends in failure;
 * with it shut, the big passenger is driven off and the seats become tappable. Sitting down
 * finally tests the window flag alone.
 */
#include "game/levels/Level15.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Node;

const engine::TypeInfo& Level15::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level15>("Level15", &LevelBase::StaticType())
                                         .With(&Level15::AddSceneFields<>)
                                         .Handler("ClickOpenWindow", &Level15::ClickOpenWindow)
                                         .Handler("ClickCloseWindow", &Level15::ClickCloseWindow)
                                         .Handler("SetL15Magazine", &Level15::SetL15Magazine)
                                         .Handler("SetL15Medicine", &Level15::SetL15Medicine)
                                         .Handler("ClickSit", &Level15::ClickSit)
                                         .Build();
  return t;
}

void Level15::Init() {
  LevelBase::Init();
  // On a timeline of the level: opening the level completes the level node's own tweens.
  NewTimeline().Insert(0, engine::DoLocalMoveX(street.Get(), -375, 30).SetEase(Ease::Linear));
}

void Level15::ClickOpenWindow() {
  // Set before the slide, so medicine given during that second already takes the open-window
  // branch of SetL15Medicine.
  isOpen = true;
  engine::DoLocalMoveX(window.Get(), -445, 1).OnComplete([this] {
    // The flag is read when the slide ends, not at the tap. Once the medicine is in use the window
    // is not offered for closing; the cloud leaves instead.
    if (!useMedicine)
      SetTouchable(closeWindow, true);
    else
      CloudEscapes();
  });
}

void Level15::ClickCloseWindow() {
  isOpen = false;
  engine::DoLocalMoveX(window.Get(), -187, 1).OnComplete([this] {
    // After the medicine, SetL15Medicine decides when the window may be opened again.
    if (!useMedicine) SetTouchable(openWindow, true);
  });
}

void Level15::CloudEscapes() {
  Show(fart2, false);
  Show(fart3, true);
  engine::DoLocalMoveY(fart3.Get(), 200, 1);
  engine::DoScale(fart3.Get(), 0, 1);
  // fart3 is held as a plain node, so its image has to be looked up; without one the cloud still
  // rises and shrinks.
  if (auto* image = fart3->GetComponent<engine::Image>()) engine::DoFade(image, 0, 1);
}

void Level15::SetL15Magazine() {
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0.5, engine::DoFade(person1Sit.Get(), 0, 0.5f));
  seq.Insert(0.5, engine::DoFade(person1Stand.Get(), 1, 0.5f));
  // The medicine falls while the passenger gets up, but it becomes tappable only when the eating
  // loop starts at 4.5 s.
  seq.Insert(0.5, engine::DoLocalMoveY(NodeOf(getL15Medicine), -230, 1).SetEase(Ease::InCubic));
  seq.Insert(1.5, engine::DoFade(person1Stand.Get(), 0, 1));
  seq.Insert(2.5, engine::DoFade(friendStand.Get(), 0, 1));
  seq.Insert(2.5, engine::DoFade(friendSit.Get(), 1, 1));
  seq.InsertCallback(4.5, [this] { StartEating(); });
}

void Level15::StartEating() {
  // Kept in a member so that SetL15Medicine can stop the loop.
  seq1 = NewTimeline();
  seq1.InsertCallback(0, [this] {
    SetTouchable(getL15Medicine, true);
    Show(friendEat, true);
    Show(friendSit, false);
  });
  seq1.InsertCallback(1, [this] {
    Show(friendSit, true);
    Show(friendEat, false);
  });
  // Without this pause the pass would end at 1 s and the eating picture would return at once,
  // leaving no time for the sitting one.
  seq1.AppendInterval(1);  // a pass lasts 2 s
  seq1.SetLoops(20, engine::LoopType::Restart);
}

void Level15::SetL15Medicine() {
  useMedicine = true;
  // The loop has to die before the pictures are hidden, or its next callback would show friendEat
  // or friendSit again beside friendSit2.
  seq1.Kill();
  Show(friendEat, false);
  Show(friendSit, false);
  Show(friendSit2, true);

  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [] { PlayEffect(SoundName::effect_fart); });
  seq.Insert(0, engine::DoFade(fart1.Get(), 1, 1));
  seq.Insert(0, engine::DoScale(NodeOf(fart1), 1, 1));
  seq.Insert(0.7, engine::DoFade(fart1.Get(), 0, 1));
  seq.Insert(0.7, engine::DoScale(NodeOf(fart1), 1.3f, 1));
  seq.Insert(1.7, engine::DoFade(fart2.Get(), kCloudAlpha, 2));
  seq.Insert(1.7, engine::DoScale(NodeOf(fart2), 1, 2));
  seq.Insert(1.7, engine::DoLocalMove(NodeOf(fart2), {20, 40}, 2));

  if (isOpen) {
    Failed(0, 0, 5);
    // The cloud starts at 1.7 s and takes 2 s to form, so 3.7 s is the moment it is complete.
    seq.InsertCallback(3.7, [this] {
      CloudEscapes();
      GetAchieve(1);
    });
    return;
  }
  // Keeps the window shut while the cloud works; it is tappable again when the passenger has gone,
  // at 6.7 + 0.5 = 7.2 s.
  SetTouchable(openWindow, false);
  // Vibrato 0: the shake makes its fewest turns, which the shake allows for.
  seq.Insert(3.2, engine::DoShakePosition(NodeOf(fart2), 30, 50, 0, 55, true).SetEase(Ease::Linear));
  seq.InsertCallback(5.2, [this] {
    Show(person2Surprise, true);
    Show(person2Sit, false);
  });
  seq.InsertCallback(6.2, [this] {
    Show(person2Surprise, false);
    Show(person2Run, true);
  });
  seq.InsertCallback(6.7, [] { PlayEffect(SoundName::effect_slipaway); });
  seq.Insert(6.7, engine::DoLocalMoveX(person2Run.Get(), -550, 0.5f).OnComplete([this] {
    SetTouchable(openWindow, true);
    SetTouchable(ClickSit1, true);
    SetTouchable(ClickSit2, true);
  }));
}

void Level15::ClickSit() {
  Show(roleStand, false);
  Show(roleSit, true);
  // isOpen turns true as the window starts to slide, so sitting down during the slide already
  // wins.
  if (!isOpen) {
    Failed(0, 0, 3);
    NewTimeline().InsertCallback(1, [this] {
      Show(roleDizzy, true);
      Show(roleSit, false);
      GetAchieve(2);
    });
    return;
  }
  GetAchieve(0);
  Success(1, 1, 1);
}

}  // namespace game
