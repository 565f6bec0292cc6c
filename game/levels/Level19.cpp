/*
 * Runs the scene from an opening chat line to one of three outcomes, each a timeline of timed
 * callbacks and tweens. Init keeps the opening line in mainSeq so that either video handler can
 * kill it before its own timeline takes over the chat bubble. Both videos share StartReplay and
 * PlayFall, shifted in time, and differ in what precedes the fall and in the verdict after it.
 * SetTimeWizard is a separate failing branch that never touches the replay.
 */
#include "game/levels/Level19.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Node;

const engine::TypeInfo& Level19::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level19>("Level19", &LevelBase::StaticType())
                                         .With(&Level19::AddSceneFields<>)
                                         .Handler("SetL20TimeWizard", &Level19::SetL20TimeWizard)
                                         .Handler("GetL20MagicStopWatch", &Level19::GetL20MagicStopWatch)
                                         .Handler("SetTimeWizard", &Level19::SetTimeWizard)
                                         .Handler("SetL20IncompleteVideo", &Level19::SetL20IncompleteVideo)
                                         .Handler("SetL20CompleteVideo", &Level19::SetL20CompleteVideo)
                                         .Build();
  return t;
}

void Level19::Init() {
  LevelBase::Init();
  mainSeq = NewTimeline();
  mainSeq.InsertCallback(0, [this] { ShowLabel(0, true); });
  Bubble(mainSeq, 0, chat, 1);
  Bubble(mainSeq, 5, chat, 0);
}

// The chat bubble is scaled back up directly because the opening line may already have closed it;
// label 3 takes the place of label 0 first.
void Level19::TimeFinish() {
  LevelBase::TimeFinish();
  ShowLabel(0, false);
  ShowLabel(3, true);
  engine::DoScale(chat.Get(), 1, kBubbleSeconds);
}

void Level19::SetL20TimeWizard() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [] { PlayEffect(SoundName::effect_mofa); });
  seq.Insert(0, engine::DoFade(timeWizard.Get(), 1, 1));
  // The wizard takes touches only once his one-second fade-in has finished.
  seq.InsertCallback(1, [this] { SetTouchable(timeWizard, true); });
}

void Level19::GetL20MagicStopWatch() { engine::DoFade(timeWizard.Get(), 0, 1); }

void Level19::SetTimeWizard() {
  Failed(0, 0, 3);
  PlayEffect(SoundName::effect_smokeexplosion);
  Node* cloud = NodeOf(smoke);
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoScale(cloud, 1.3f, 1));
  // The figures swap at 1, when the smoke has reached its full 1.3 scale, so the change happens at
  // the peak of the cloud before it fades and shrinks.
  seq.InsertCallback(1, [this] {
    Show(role, false);
    Show(smallRole, true);
    GetAchieve(2);
  });
  seq.Insert(1, engine::DoFade(smoke.Get(), 0, 1));
  seq.Insert(1, engine::DoScale(cloud, 0, 1));
}

void Level19::SetL20IncompleteVideo() {
  // The opening line still has a bubble closing set for 5. If this video were given 0.5 seconds
  // into the level, its own bubble would open at 4.5 and that older step would shut it soon after.
  mainSeq.Kill();
  Failed(0, 0, 6.5f);
  if (Node* oldMan = oldManStand.Get()) oldMan->SetLocalPosition({45, -165, oldMan->LocalPosition().z});
  const engine::Sequence seq = NewTimeline();
  StartReplay(seq);
  PlayFall(seq, 0);
  seq.InsertCallback(4, [this] {
    Show(scene2, false);
    ShowLabel(1, true);
  });
  Bubble(seq, 4, chat, 1);
  seq.InsertCallback(5, [this] {
    GetAchieve(1);
    Show(role, false);
    Show(roleCry, true);
  });
}

void Level19::SetL20CompleteVideo() {
  mainSeq.Kill();
  Success(1, 1, 9);
  const engine::Sequence seq = NewTimeline();
  StartReplay(seq);
  seq.InsertCallback(0, [this] { Show(roleWalk, true); });
  seq.Insert(0, engine::DoLocalMoveX(roleWalk.Get(), 225, 2).SetEase(Ease::Linear));
  // The slide ends at 2, together with the hero's walk, which is exactly when PlayFall starts. The
  // old man therefore topples from x 45, the same place the other replay puts him at once.
  seq.Insert(1.5, engine::DoLocalMoveX(oldManStand.Get(), 45, 0.5f));
  seq.InsertCallback(2, [this] { Show(roleWalk, false); });
  PlayFall(seq, 2);
  // With the fall begun at 2, its last pose appears at 4 and is held for two seconds before the
  // replay closes.
  seq.InsertCallback(6, [this] {
    Show(scene2, false);
    ShowLabel(2, true);
  });
  Bubble(seq, 6, chat, 1);
  seq.InsertCallback(7, [this] { GetAchieve(0); });
  // The role field is a plain node, so its picture has to be fetched before it can be faded; the
  // other two fields are images already.
  if (Node* hero = role.Get()) seq.Insert(7, engine::DoFade(hero->GetComponent<engine::Image>(), 0, 1));
  seq.Insert(7, engine::DoFade(huangmao.Get(), 0, 1));
  seq.Insert(7, engine::DoFade(comfort.Get(), 1, 1));
}

void Level19::StartReplay(const engine::Sequence& seq) {
  seq.InsertCallback(0, [this] {
    Show(scene2, true);
    ShowLabel(0, false);
  });
  Bubble(seq, 0, chat, 0, 0.1f);
}

// All steps are offsets from the given start: for 2, he tips over from 2 to 3, the lying figure
// replaces the turned one at 3, and the hero's fright replaces his surprise at 4.
void Level19::PlayFall(const engine::Sequence& seq, double at) {
  seq.InsertCallback(at, [this] { Show(roleSurprise, true); });
  seq.Insert(at, engine::DoLocalRotate(oldManStand.Get(), {0, 180, -90}, 1));
  seq.InsertCallback(at + 1, [this] {
    Show(oldManStand, false);
    Show(oldManDown, true);
  });
  seq.InsertCallback(at + 2, [this] {
    Show(roleSurprise, false);
    Show(roleScare, true);
  });
}

}  // namespace game
