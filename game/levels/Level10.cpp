/*
 * Runs Level 10 as a set of timelines, one for each phone call or operation. The opening brings
 * the old man down, puts the phone into the bag and only then lets the countdown run. L10Phone
 * calls Call110, Call360 or Call666, which share PhoneTalk for the talking hero and add what
 * follows the call. Tornado1 ends in failure, while Tornado2 prepares the scene for RemoveStent,
 * the winning step. The hero's poses are separate nodes, so each step has to hide the pose the
 * step before it left showing.
 */
#include "game/levels/Level10.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Window_Bag.h"

namespace game {

using engine::Ease;
using engine::Handle;
using engine::Node;
using engine::Vec3;

const engine::TypeInfo& Level10::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level10>("Level10", &LevelBase::StaticType())
                                         .With(&Level10::AddSceneFields<>)
                                         .Handler("Tornado1", &Level10::Tornado1)
                                         .Handler("Tornado2", &Level10::Tornado2)
                                         .Handler("RemoveStent", &Level10::RemoveStent)
                                         .Build();
  return t;
}

void Level10::Init() {
  LevelBase::Init();
  PlayOpening();
}

void Level10::PlayOpening() {
  const engine::Sequence seq = NewTimeline();
  // Runs in the first tween step, after OnOpen has started the countdown.
  seq.InsertCallback(0, [this] { PauseCountdown(); });
  seq.Insert(0, engine::DoLocalMoveX(roleWalk.Get(), 225, 2).SetEase(Ease::Linear));
  seq.Insert(1.5, engine::DoLocalMoveX(oldManStand.Get(), 45, 0.5f).SetEase(Ease::Linear));
  seq.InsertCallback(2, [this] {
    PlayEffect(SoundName::effect_hit);
    Show(roleSurprise, true);
    Show(roleWalk, false);
  });
  seq.Insert(2, engine::DoLocalRotate(oldManStand.Get(), {0, 180, -90}, 1));
  Bubble(seq, 3, chat1, 1);
  seq.InsertCallback(3, [this] {
    Show(oldManStand, false);
    Show(oldManDown, true);
  });
  seq.InsertCallback(4, [this] {
    Show(chat1, false);
    Show(roleSurprise, false);
    Show(roleScare, true);
  });
  seq.InsertCallback(5, [this] {
    // No start position: the phone flies in from the finger.
    if (Window_Bag* bag = m_WindowBag.Get()) bag->GetItem("L5Phone", true, Vec3{});
    Show(roleScare, false);
    Show(roleThinking, true);
    ResumeCountdown();
  });
  Bubble(seq, 5, chat6, 1);
  // The thought goes away by itself 5 s after it appeared, unless a phone call has already hidden
  // it.
  seq.InsertCallback(10, [this] { HideThoughtIfShown(); });
}

void Level10::Call110() {
  Failed(0, 0, 5.5f);
  const engine::Sequence seq = NewTimeline();
  PhoneTalk(seq, 0, 2, 1);
  seq.Insert(3, engine::DoFade(img_police.Get(), 1, kBubbleSeconds));
  Bubble(seq, 3, chat3, 1);
  // PhoneTalk put the hero back to roleThinking at 2 s, so that is the pose to replace here.
  seq.InsertCallback(4, [this] {
    Show(roleScare, true);
    Show(roleThinking, false);
    GetAchieve(1);
  });
}

void Level10::Call360() {
  BlockInput();
  const engine::Sequence seq = NewTimeline();
  // The friend comes once. Later calls get only a short talk with another label, from 0.5 s to 2
  // s, and the countdown keeps running during it.
  if (appear) {
    PhoneTalk(seq, 0.5, 2, 8);
    seq.InsertCallback(2, [this] { ReleaseInput(); });
    return;
  }
  appear = true;
  // The countdown stands still for the whole visit and resumes at 5.7 s, when the friend starts to
  // leave and input is released.
  seq.InsertCallback(0, [this] { PauseCountdown(); });
  PhoneTalk(seq, 0, 2, 3);
  seq.Insert(3, engine::DoFade(img_Friend.Get(), 1, kBubbleSeconds));
  seq.InsertCallback(4.2, [this] {
    Show(friendScare, true);
    Show(img_Friend, false);
  });
  Bubble(seq, 4.2, chat4, 1);
  seq.InsertCallback(5.7, [this] {
    ReleaseInput();
    Show(friendScare, false);
    Show(img_Friend, true);
    engine::DoLocalMoveX(NodeOf(img_Friend), -500, 0.5f).SetEase(Ease::Linear);
    Show(chat4, false);
    ResumeCountdown();
  });
}

void Level10::Call666() {
  BlockInput();
  const engine::Sequence seq = NewTimeline();
  // With one of the two already on the scene, nobody new is sent: the talk ends at 1 s, and chat5
  // answers from 0.5 s until it closes at 2 s.
  if (IsShown(huangMao1) || IsShown(huangMao2)) {
    PhoneTalk(seq, 0, 1, 6);
    Bubble(seq, 0.5, chat5, 1);
    Bubble(seq, 2, chat5, 0);
    seq.InsertCallback(2, [this] { ReleaseInput(); });
    return;
  }
  PhoneTalk(seq, 0, 2, 2);
  // Input stays blocked until huangMao1 is shown. Released at 2 s, when the talk ends, it would
  // let a second call pass the check above and send him again.
  seq.InsertCallback(3, [this] {
    ReleaseInput();
    Show(huangMao1, true);
  });
}

void Level10::Tornado1() {
  Failed(0, 0, 3);
  Node* uprooted = treeUp.Get();
  const engine::Sequence seq = NewTimeline();
  // The standing tree disappears at the moment treeUp begins to tilt. That one leans to 20 degrees
  // by 1.5 s and is then shaken and carried off to the left.
  seq.InsertCallback(0.5, [this] { Show(tree, false); });
  seq.Insert(0.5, engine::DoLocalRotate(uprooted, {0, 0, 20}, 1).SetEase(Ease::InCubic));
  seq.Insert(1.5, engine::DoShakePosition(uprooted, 2, 15, 10, 90, true));
  seq.Insert(1.5, engine::DoLocalMoveX(uprooted, -750, 2));
  seq.InsertCallback(1.5, [this] { GetAchieve(2); });
}

void Level10::Tornado2() {
  const engine::Sequence seq = NewTimeline();
  // Two passes of 1 s, each from the same starting point; the tornado is hidden after the second,
  // at 2 s.
  seq.Insert(0, engine::DoLocalMoveX(tornado2.Get(), -500, 1)
                    .SetEase(Ease::Linear)
                    .SetLoops(2, engine::LoopType::Restart)
                    .OnComplete([this] { Show(tornado2, false); }));
  seq.InsertCallback(0.5, [this] {
    Show(cloud1, false);
    Show(cloud2, true);
  });
  seq.Insert(0.5, engine::DoLocalMoveX(cloud2.Get(), -500, 2));
  seq.Insert(1, engine::DoFade(img_Shadow1.Get(), kShadeAlpha, 0.5f));
  // The shade fades in from 1 s to 1.5 s, so the stent takes touches only once it is complete.
  // RemoveStent relies on this, as it fades that same shadow out.
  seq.InsertCallback(1.5, [this] {
    if (engine::Image* prop = stent.Get()) prop->SetRaycastTarget(true);
  });
}

// The win, in order: from 1 s to 3 s one tree and its shadow fade into the other, from 3 s to 5 s
// the old man's two further pictures fade in one after the other, and at 5.5 s the hero runs off.
void Level10::RemoveStent() {
  Success(1, 1, 8);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(1, engine::DoFade(img_tree3.Get(), 1, 2));
  seq.Insert(1, engine::DoFade(img_tree2.Get(), 0, 2));
  seq.Insert(1, engine::DoFade(img_Shadow1.Get(), 0, 2));
  seq.Insert(1, engine::DoFade(img_Shadow2.Get(), kShadeAlpha, 2));
  seq.Insert(3, engine::DoFade(oldManDown2.Get(), 1, 1));
  seq.Insert(4, engine::DoFade(oldManDown3.Get(), 1, 1));
  seq.InsertCallback(4, [this] { GetAchieve(0); });
  seq.InsertCallback(4.5, [this] {
    Show(roleThinking, false);
    Show(roleScare, true);
  });
  seq.InsertCallback(5.5, [this] {
    Show(roleScare, false);
    Show(roleRun, true);
    PlayEffect(SoundName::effect_slipaway);
  });
  // InBack draws him back a little before he shoots off to x 500.
  seq.Insert(5.5, engine::DoLocalMoveX(roleRun.Get(), 500, 1).SetEase(Ease::InBack));
}

// Adds one phone conversation to seq: the hero takes the calling pose at 0, the bubble and its
// label show from talkAt to until, and then he returns to roleThinking. talkAt may be later than
// 0, as in the repeated 360 call, where he holds the phone for 0.5 s before the bubble opens.
void Level10::PhoneTalk(const engine::Sequence& seq, double talkAt, double until, int label) {
  seq.InsertCallback(0, [this] {
    // Whatever is dialled, the hero stops thinking aloud while he talks.
    HideThoughtIfShown();
    Show(roleCall, true);
    Show(roleThinking, false);
  });
  seq.InsertCallback(talkAt, [this, label] { ShowLabel(label, true); });
  Bubble(seq, talkAt, chat2, 1);
  Bubble(seq, until, chat2, 0);
  seq.InsertCallback(until, [this, label] {
    Show(roleThinking, true);
    Show(roleCall, false);
    ShowLabel(label, false);
  });
}

void Level10::HideThoughtIfShown() const {
  // Only a thought at exactly full size is shrunk. One still growing, already shrinking or closed
  // is left alone, so a phone call and the 10 s step of the opening can both ask for it.
  if (Node* thought = chat6.Get(); thought && thought->LocalScale() == Vec3{1, 1, 1})
    engine::DoScale(thought, 0, kBubbleSeconds);
}

}  // namespace game
