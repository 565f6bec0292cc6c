/*
 * Steers the cello player's level through what he plays and which dragonfly the hero uses.
 * ClickOldMan depends on two pieces of state, the number of earlier clicks and hasBow2, which is
 * set at the end of the rosin animation begun by SetL24Rosin. Playing with the new bow stops the
 * background music and opens the child's bubble. Both dragonfly endings share TakeOff for the
 * climb and differ in what follows. Sound outlives the animations, so the dragonfly endings, the
 * timeout and closing the level go through MusicBack.
 */
#include "game/levels/Level24.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FrameAnimator.h"
#include "engine/ui/Image.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Ease;
using engine::Image;
using engine::Node;

namespace {

// Sets both the number of strokes and the share of the bow's alpha that each one adds, so the
// bow's colour keeps pace if it is changed.
constexpr int kRosinPasses = 4;
// At 0.4 s a beat this gives 20 s of flapping, far longer than the 2 s climb.
constexpr int kWingBeats = 50;

// An empty handle gives null instead of being dereferenced.
Image* ImageOf(const engine::Handle<Node>& node) { return node ? node->GetComponent<Image>() : nullptr; }

}  // namespace

const engine::TypeInfo& Level24::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level24>("Level24", &LevelBase::StaticType())
                                         .With(&Level24::AddSceneFields<>)
                                         .Field("bubble", &Level24::bubble)
                                         .Handler("ClickOldMan", &Level24::ClickOldMan)
                                         .Handler("SetL24Rosin", &Level24::SetL24Rosin)
                                         .Handler("GetL24Dragonfly2", &Level24::GetL24Dragonfly2)
                                         .Handler("UseDragonfly1", &Level24::UseDragonfly1)
                                         .Handler("UseDragonfly2", &Level24::UseDragonfly2)
                                         .Build();
  return t;
}

void Level24::Init() {
  LevelBase::Init();
  // The second argument makes the sound loop, so it has to be stopped explicitly; the callback at
  // 2 s does that when the hero falls into the hole.
  SoundManager::Instance()->PlayEffect(SoundName::effect_badcello, true);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    PauseCountdown();
    SetPlaying(true);
  });
  seq.Insert(0, engine::DoLocalMoveX(roleWalk.Get(), -90, 2).SetEase(Ease::Linear));
  seq.InsertCallback(2, [this] {
    PlayEffect(SoundName::effect_broken);
    Show(hole, true);
    SetPlaying(false);
    SoundManager::Instance()->StopEffectLoop();
    Show(roleScare, true);
    Show(roleWalk, false);
  });
  seq.InsertCallback(3, [this] {
    Show(roleScare, false);
    Show(roleStand, true);
    ResumeCountdown();
    // The mask's touch goes off as control is given back. SetL24Rosin switches it on for the rosin
    // animation and GetBow2 switches it off again.
    SetTouchable(mask, false);
  });
}

// The good cello silences the music; leaving the level by the settings window
// must bring it back, as the endings' follow-ups do.
void Level24::OnClose() {
  LevelBase::OnClose();
  MusicBack();
}

void Level24::TimeFinish() {
  PlayEffect(SoundName::effect_timeOver);
  // MusicBack is handed over as a follow-up and is not called here, so the sound is not reset at
  // this point.
  Failed(0, 0, kTimeOverFailDelay, MusicBack);
}

void Level24::SetPlaying(bool playing) const { playCello->SetBool("IsPlay", playing); }

// Uses nothing but the sound manager, so it can be passed as a plain callback without a level
// object. The effect loop is stopped before the main music starts, which keeps the two from
// overlapping.
void Level24::MusicBack() {
  SoundManager::Instance()->StopEffectLoop();
  SoundManager::Instance()->PlayBGM(SoundName::bgm_main);
}

void Level24::ClickOldMan() {
  SoundManager& sound = *SoundManager::Instance();
  const engine::Sequence seq = NewTimeline();
  // The new bow is tested first, so it wins however often the old man was clicked before.
  if (hasBow2) {
    // The music gives way to the looping cello and stays off until MusicBack runs.
    sound.StopBGM();
    sound.PlayEffect(SoundName::effect_cello, true);
    SetStepNow(4);
    SetPlaying(true);
    seq.InsertCallback(1, [this] {
      Show(childThink, true);
      Show(childLook, false);
    });
    seq.Insert(1,
               engine::DoScale(childBubble.Get(), 1.2f, 1).OnComplete([this] { SetTouchable(childThinkImage, true); }));
    return;
  }
  // The first click is only a warning: one second of bad playing, then his touch is enabled again
  // at 2 s so that a second click can follow. That second click fails the level.
  if (clickOldManNumber == 0) {
    clickOldManNumber = 1;
    seq.InsertCallback(0, [this] {
      SoundManager::Instance()->PlayEffect(SoundName::effect_badcello, true);
      SetPlaying(true);
    });
    seq.InsertCallback(1, [this] {
      SoundManager::Instance()->StopEffectLoop();
      SetPlaying(false);
    });
    seq.InsertCallback(2, [this] { SetTouchable(clickOldMan, true); });
    return;
  }
  // The background music was not stopped on this path, so ending the effect loop is enough.
  Failed(0, 0, 3, [] { SoundManager::Instance()->StopEffectLoop(); });
  sound.PlayEffect(SoundName::effect_badcello, true);
  SetPlaying(true);
  seq.InsertCallback(1, [this] {
    Show(roleCoverEars, true);
    Show(roleStand, false);
    Show(childStun, true);
    Show(childLook, false);
    GetAchieve(1);
  });
}

void Level24::SetL24Rosin() {
  SetTouchable(mask, true);
  Show(rosinBG, true);
  // Four passes of 0.5 s take 2 s, and with Yoyo an even number leaves the rosin where it began.
  // GetBow2 runs after the last pass.
  rosinSeq = engine::DoLocalMoveX(rosin.Get(), 250, 0.5f)
                 .SetEase(Ease::InOutCubic)
                 .SetLoops(kRosinPasses, engine::LoopType::Yoyo)
                 .OnStepComplete([this] {
                   // Each pass adds 0.25, so starting from 0 the bow's alpha goes 0.25, 0.5, 0.75
                   // and 1.
                   a_2 += 1.0f / kRosinPasses;
                   bow2->SetColor({1, 1, 1, a_2});
                   DustPuff();
                 })
                 .OnComplete([this] { GetBow2(); });
}

// One puff of rosin dust from the next bubble; a bubble the template lacks is skipped.
void Level24::DustPuff() {
  // Passes beyond the end of the list make no puff. The index moves on before the null check, so
  // an empty slot uses up its own turn and does not block the later ones.
  if (index >= bubble.size()) return;
  Image* puff = bubble[index].Get();
  ++index;
  if (!puff) return;
  engine::Random& random = engine::Random::Instance();
  const engine::Sequence seq = NewTimeline();
  // The offsets are drawn when the timeline is built and carried in the callback.
  seq.InsertCallback(0, [puff, x = random.Range(-50, 49), y = random.Range(-50, 49)] {
    puff->GetNode()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
  });
  seq.Insert(0, engine::DoFade(puff, 1, 0.25f));
  seq.Insert(0, engine::DoScale(puff->GetNode(), 1, 0.5f));
  seq.Insert(0.25, engine::DoFade(puff, 0, 0.25f));
}

void Level24::GetBow2() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    Show(rosin, false);
    Show(bow22, true);
  });
  seq.Insert(0, engine::DoFade(rosinBG.Get(), 0, 1));
  // The flag is set in the same step that lifts the mask, so the old man is ready for the good bow
  // as soon as touches are given back.
  seq.InsertCallback(1, [this] {
    Show(rosinBG, false);
    hasBow2 = true;
    SetTouchable(mask, false);
  });
  seq.Insert(1, engine::DoScale(bow22.Get(), 0, 1));
  seq.Insert(1, engine::DoLocalMoveX(bow22.Get(), -220, 1));
}

// Shrinks away the bubble that ClickOldMan had grown to 1.2.
void Level24::GetL24Dragonfly2() { engine::DoScale(childBubble.Get(), 0, 1); }

void Level24::TakeOff(float x, float y, Callback down, Callback up) {
  Show(roleStand, false);
  Show(roleFly, true);
  const engine::Sequence wings = NewTimeline();
  wings.InsertCallback(0, std::move(down));
  wings.InsertCallback(0.2, std::move(up));
  // Without this interval the loop would restart right at 0.2 s and the second wing picture would
  // get no time on screen.
  wings.AppendInterval(0.2);
  wings.SetLoops(kWingBeats, engine::LoopType::Restart);
  Node* fly = roleFly.Get();
  // X runs evenly while Y slows towards the top, which bends the climb into an arc.
  engine::DoLocalMoveX(fly, x, 2).SetEase(Ease::Linear);
  engine::DoLocalMoveY(fly, y, 2).SetEase(Ease::OutSine);
  engine::DoLocalRotate(fly, {0, 0, -30}, 2);
}

void Level24::UseDragonfly1() {
  Failed(0, 0, 4, MusicBack);
  TakeOff(
      70, 150, [this] { Show(dragonfly_2, false); }, [this] { Show(dragonfly_2, true); });
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(2, [this] {
    // Only the figure's own picture turns clear. The node stays active and flies on to (320, 200)
    // while roleDown falls in its place.
    ImageOf(roleFly)->SetColor({1, 1, 1, 0});
    Show(roleDown, true);
    GetAchieve(2);
  });
  seq.Insert(2, engine::DoLocalMove(roleFly.Get(), {320, 200}, 1));
  seq.Insert(2, engine::DoLocalMoveX(roleDown.Get(), 166, 0.5f).SetEase(Ease::Linear));
  // Y speeds up against an even X, so he drops in a curve; the hit sounds as the fall ends at 2.5
  // s.
  seq.Insert(2, engine::DoLocalMoveY(roleDown.Get(), -280, 0.5f).SetEase(Ease::InSine));
  seq.Insert(
      2, engine::DoLocalRotate(roleDown.Get(), {0, 0, 0}, 0.5f).OnComplete([] { PlayEffect(SoundName::effect_hit); }));
}

void Level24::UseDragonfly2() {
  GetAchieve(0);
  // MusicBack as the follow-up brings back the music that the good cello had silenced.
  Success(1, 1, 3, MusicBack);
  TakeOff(
      600, 560,
      [this] {
        // This dragonfly flaps by swapping two pictures, while the other one blinks a single
        // picture on and off.
        Show(dragonfly2_1, false);
        Show(dragonfly2_2, true);
      },
      [this] {
        Show(dragonfly2_1, true);
        Show(dragonfly2_2, false);
      });
}

}  // namespace game
