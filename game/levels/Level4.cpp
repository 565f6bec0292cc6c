/*
 * Winning takes two actions in either order, opening the window and using the mop while the hero
 * covers his mouth; each sets a flag and whichever finds the other's flag set calls Success. The
 * talk in the classmate's bubble runs on mainSeq, which the mop and a tap on the bubble kill
 * before they play their own scene. Each new line goes through FlipBubble, so labels change while
 * the bubble is shut.
 */
#include "game/levels/Level4.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Ease;

const engine::TypeInfo& Level4::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level4>("Level4", &LevelBase::StaticType())
                                         .With(&Level4::AddSceneFields<>)
                                         .Handler("OpenWindow", &Level4::OpenWindow)
                                         .Handler("SetL7Mop", &Level4::SetL7Mop)
                                         .Handler("ClickChatBG", &Level4::ClickChatBG)
                                         .Build();
  return t;
}

void Level4::Init() {
  odorSeq = NewTimeline();
  odorSeq.Insert(0, engine::DoScale(odor1.Get(), 1.2f, 1).SetEase(Ease::InOutBack));
  odorSeq.Insert(0, engine::DoScale(odor2.Get(), 1.2f, 1).SetEase(Ease::InOutBack));
  // Thirty passes of 1 s, alternately growing and shrinking: the odor swells 15 times in 30 s and
  // ends at its starting size.
  odorSeq.SetLoops(30, engine::LoopType::Yoyo);

  // Kept as a member so that later handlers can cancel the label change due some 14 s in.
  mainSeq = NewTimeline();
  Bubble(mainSeq, 0, chatBG, 1);
  FlipBubble(mainSeq, kBubbleSeconds + 14, [this] {
    ShowLabel(1, true);
    ShowLabel(0, false);
  });

  LevelBase::Init();
}

// The flip takes twice kBubbleSeconds: shrink, change, grow. The change is inserted at the moment
// the bubble is closed.
void Level4::FlipBubble(const engine::Sequence& seq, double at, std::function<void()> change) {
  Bubble(seq, at, chatBG, 0);
  seq.InsertCallback(at + kBubbleSeconds, std::move(change));
  Bubble(seq, at + kBubbleSeconds, chatBG, 1);
}

void Level4::WakeUp() {
  if (IsShown(roleCoverMouth)) Show(roleCoverMouth, false);
  Show(roleSitUp, true);
  Show(roleSleep, false);
}

void Level4::OpenWindow() {
  // Set at once, while the mop's flag is read only after the glass has moved. A mop used in that
  // half second already succeeds by itself.
  isOpenWindow = true;
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoLocalMoveX(glass.Get(), kGlassOpenX, 0.5f));
  seq.InsertCallback(0.5, [this] {
    SoundManager::Instance()->PlayEffect(SoundName::effect_wind, true);
    Show(wind, true);
    if (isSetMop) Success();
  });
}

void Level4::SetL7Mop() {
  // Otherwise the pending flip could bring label 1 back over a later line.
  mainSeq.Kill();
  // The mop helps only while the hero covers his mouth; in any other pose it wakes him, makes him
  // dizzy and fails the level.
  if (!IsShown(roleCoverMouth)) {
    Failed(0, 0, 3);
    const engine::Sequence seq = NewTimeline();
    seq.InsertCallback(1, [this] {
      Show(roleSitUp, true);
      Show(roleSleep, false);
    });
    seq.InsertCallback(1.5, [this] {
      GetAchieve(2);
      Show(roleDizzy, true);
      Show(roleSitUp, false);
    });
    return;
  }
  isSetMop = true;
  if (isOpenWindow) Success();
}

void Level4::Success() {
  // Both callers can get here, for example with the mop used just after the window was tapped, and
  // the second arrival must not replay the ending.
  if (HasEnded()) return;
  Success(1, 1, 3.5f);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(1, [this] {
    GetAchieve(0);
    Show(classmateSitUp, true);
    Show(classmateSleep, false);
  });
  // Both earlier labels are hidden because either may be showing, depending on whether mainSeq
  // reached its flip.
  FlipBubble(seq, 1, [this] {
    ShowLabel(3, true);
    ShowLabel(1, false);
    ShowLabel(0, false);
  });
  seq.InsertCallback(1.9, [this] { Show(surpriseEffect2, true); });
}

// Two flips carry the quarrel, label 2 and then label 5, with the hero's own bubble opening
// between them at 1.9 s. He must sit up first, since the crying pose at 5 s replaces the sitting
// one.
void Level4::ClickChatBG() {
  Failed(0, 0, 6.5f);
  mainSeq.Kill();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] { WakeUp(); });
  FlipBubble(seq, 0.5, [this] {
    ShowLabel(2, true);
    ShowLabel(0, false);
    ShowLabel(1, false);
  });
  Bubble(seq, 1.9, roleChatBG, 1);
  FlipBubble(seq, 3.1, [this] {
    ShowLabel(5, true);
    ShowLabel(2, false);
    GetAchieve(1);
  });
  seq.InsertCallback(4, [this] { Show(surpriseEffect1, true); });
  seq.InsertCallback(5, [this] {
    PlayEffect(SoundName::effect_cry);
    Show(roleCry, true);
    Show(roleSitUp, false);
  });
}

void Level4::TimeFinish() {
  Failed(0, 0, 3.5f);
  const engine::Sequence seq = NewTimeline();
  // Label 0 goes too: a mop before the bubble's own flip leaves it showing.
  FlipBubble(seq, 0, [this] {
    ShowLabel(4, true);
    ShowLabel(1, false);
    ShowLabel(0, false);
  });
  seq.InsertCallback(1.4, [this] {
    WakeUp();
    Show(surpriseEffect1, true);
  });
}

}  // namespace game
