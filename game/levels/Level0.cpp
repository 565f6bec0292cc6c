#include "game/levels/Level0.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FrameAnimator.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

using engine::Ease;

// The street scroll ends as the countdown (the template's 30 s) ends: both are
// paused, slowed and resumed together, so the drain then lies where he stops.
constexpr float kStreetEndX = -580;
constexpr float kStreetSeconds = 30;
constexpr float kSlowMotion = 0.1f;
constexpr float kBirdEndX = -500;
constexpr float kPavementY = -350;  // where the droppings and the flowerpot land
constexpr float kBrickHeadY = -15;  // the brick on his head, in street coordinates
constexpr engine::Vec2 kBrickBounce{250, -310};
constexpr float kBrickBounceHeight = 200;
constexpr float kBrickBounceSeconds = 0.8f;
constexpr engine::Vec2 kBrickBattedTo{850, 850};
constexpr float kBrickBattedSeconds = 2;
constexpr float kSwingSeconds = 1;
constexpr float kBoardWalkEndX = 0;
constexpr float kDrainX = -105;
constexpr float kScareY = -188;
constexpr float kSewerBottomY = -600;

}  // namespace

const engine::TypeInfo& Level0::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level0>("Level0", &LevelBase::StaticType())
                                         .With(&Level0::AddSceneFields<>)
                                         .Handler("UseBroom", &Level0::UseBroom)
                                         .Handler("SetUmbrella", &Level0::SetUmbrella)
                                         .Handler("SetBoard", &Level0::SetBoard)
                                         .Build();
  return t;
}

// The template sets every scene node (the content linter sees to it); a hero
// without his picture and animation leaves the street standing still (only
// the countdown runs) rather than animating nothing.
bool Level0::HeroIsAnimated() const {
  return role->GetComponent<engine::Image>() && role->GetComponent<engine::FrameAnimator>();
}

void Level0::Init() {
  LevelBase::Init();
  sceneComplete = HeroIsAnimated();
  if (!sceneComplete) {
    engine::Log::Error("Level0: the hero lacks his picture or his animation");
    return;
  }
  // The hero's picture is touchable in the template (so its area counts as
  // one that can be hit); it only takes taps during the slow motion.
  SetRoleTouchable(false);
  bgTween = engine::DoLocalMoveX(bg.Get(), kStreetEndX, kStreetSeconds).SetEase(Ease::Linear);
  BuildMainSequence();
}

// The level's timelines are bound to the street, so that they die with the
// scene; not to the level node, whose own animations the game window
// completes at once when it opens the level.
void Level0::BuildMainSequence() {
  mainSeq = engine::NewSequence().SetTarget(bg.Get());
  mainSeq.Insert(0, engine::DoLocalMoveX(bird.Get(), kBirdEndX, 4).SetEase(Ease::Linear));
  mainSeq.InsertCallback(2.3, [this] { Show(birdPooFly, true); });
  mainSeq.Insert(2.3, engine::DoLocalMoveY(birdPooFly.Get(), kPavementY, 1).SetEase(Ease::Linear));
  mainSeq.InsertCallback(3.3, [this] {
    PlayEffect(SoundName::effect_pa);
    Show(birdPooFly, false);
    Show(birdPooDown, true);
    Startle(true);
  });
  mainSeq.InsertCallback(4.8, [this] { Startle(false); });
  mainSeq.InsertCallback(6.8, [this] { Show(flowerpot, true); });
  mainSeq.Insert(6.8, engine::DoLocalMoveY(flowerpot.Get(), kPavementY, 1).SetEase(Ease::Linear));
  mainSeq.InsertCallback(7.8, [this] {
    PlayEffect(SoundName::effect_broken);
    Show(flowerpot, false);
    Show(brokenFlowerpot, true);
    Startle(true);
  });
  mainSeq.InsertCallback(9.3, [this] { Startle(false); });
  mainSeq.InsertCallback(16.3, [this] {
    AttachBricksToStreet();
    Show(brick, true);
    // Without the broom the fall ends exactly at 20.0: 0.1 s at normal speed,
    // 0.3 s in the 3 s of slow motion, then the last 0.6 s.
    brickTween =
        engine::DoLocalMoveY(brick.Get(), kBrickHeadY, 1).SetEase(Ease::Linear).OnComplete([this] { BrickLanded(); });
  });
  mainSeq.InsertCallback(16.4, [this] {
    SetPace(kSlowMotion);
    SetRoleTouchable(true);
  });
  mainSeq.InsertCallback(19.4, [this] {
    SetPace(1);
    SetRoleTouchable(false);
  });
  mainSeq.InsertCallback(20.0, [this] {
    // The broom used at the very end of the slow motion lands the brick in
    // this same frame; the landing then bats it away and this step yields.
    if (isSetBroom) return;
    Failed(0, 0, 2);
    mainSeq.Kill();
    bgTween.Kill();
    PlayEffect(SoundName::effect_hit);
    PlayEffect(SoundName::effect_e);
    Show(role, false);
    Show(hitTheDeck, true);
    BounceBrickOff();
  });
}

void Level0::BrickLanded() {
  if (!isSetBroom) return;  // the step at 20.0 knocks him flat
  PlayEffect(SoundName::effect_hit);
  PlayEffect(SoundName::effect_ha);
  PauseCountdownAndScroll();
  Show(roleHitBrick, true);
  Show(role, false);
  engine::DoLocalMove(brick.Get(), kBrickBattedTo, kBrickBattedSeconds);
  mainSeq.Kill();  // the steps at 19.4 and 20.0 never run
  engine::NewSequence().SetTarget(bg.Get()).InsertCallback(kSwingSeconds, [this] {
    ResumeCountdownAndScroll();
    Show(role, true);
    Show(roleHitBrick, false);
  });
}

void Level0::UseBroom() {
  if (!sceneComplete) return;
  SetPace(1);
  isSetBroom = true;
}

void Level0::SetUmbrella() {
  if (!sceneComplete) return;
  SetRoleSpeed(0);
  brickTween.SetTimeScale(0);  // frozen: its landing never comes
  bgTween.Kill();
  mainSeq.Kill();
  Failed(0, 0, 3);
  AttachBricksToStreet();
  Show(brick, true);
  Show(roleUseUmbrella, true);
  Show(role, false);
  engine::NewSequence()
      .SetTarget(bg.Get())
      .Append(engine::DoLocalMoveY(brick.Get(), kBrickHeadY, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([this] {
        GetAchieve(1);
        PlayEffect(SoundName::effect_hit);
        PlayEffect(SoundName::effect_e);
        Show(hitTheDeck, true);
        Show(roleUseUmbrella, false);
        const engine::Vec2 landing = BounceBrickOff();
        brokenBrick->SetLocalPosition({landing.x, landing.y, 0});
      })
      .AppendInterval(kBrickBounceSeconds)
      .AppendCallback([this] {
        Show(brick, false);
        Show(brokenBrick, true);
      });
}

void Level0::SetBoard() { isSetBoard = true; }

void Level0::TimeFinish() {
  if (!sceneComplete) return LevelBase::TimeFinish();
  bgTween.Kill();
  if (isSetBoard)
    PlayBoardEnding();
  else
    PlaySewerEnding();
}

void Level0::PlayBoardEnding() {
  Success(1, 1, 2);
  engine::NewSequence()
      .SetTarget(bg.Get())
      .Insert(0, engine::DoLocalMoveX(role.Get(), kBoardWalkEndX, 4).SetEase(Ease::Linear))
      .InsertCallback(1, [this] { GetAchieve(0); });
}

void Level0::PlaySewerEnding() {
  Failed(0, 0, 4.5f);
  roleScare->SetLocalPosition({kDrainX, kScareY, 0});
  engine::NewSequence()
      .SetTarget(bg.Get())
      .Insert(0, engine::DoLocalMoveX(role.Get(), kDrainX, 2).SetEase(Ease::Linear))
      .InsertCallback(2,
                      [this] {
                        PlayEffect(SoundName::effect_xiadao);
                        sewerMask->SetParent(GetNode(), true);  // above the street layers
                        Show(sewerMask, true);
                        Show(roleScare, true);
                        Show(role, false);
                      })
      .InsertCallback(3,
                      [this] {
                        GetAchieve(2);
                        PlayEffect(SoundName::effect_screech);
                      })
      .Insert(3, engine::DoLocalMoveY(roleScare.Get(), kSewerBottomY, 0.2f))
      .Insert(3.1, engine::DoScale(bubble.Get(), 1, 0.2f).SetEase(Ease::OutBounce));
}

void Level0::Startle(bool startled) {
  if (startled)
    PauseCountdownAndScroll();
  else
    ResumeCountdownAndScroll();
  Show(roleScare, startled);
  Show(role, !startled);
}

void Level0::SetPace(float scale) {
  bgTween.SetTimeScale(scale);
  brickTween.SetTimeScale(scale);
  pointerTween.SetTimeScale(scale);
  SetRoleSpeed(scale);
}

void Level0::PauseCountdownAndScroll() const {
  PauseCountdown();
  bgTween.Pause();
}

void Level0::ResumeCountdownAndScroll() const {
  ResumeCountdown();
  bgTween.Play();
}

void Level0::SetRoleTouchable(bool touchable) const {
  role->GetComponent<engine::Image>()->SetRaycastTarget(touchable);
}

void Level0::SetRoleSpeed(float speed) const { role->GetComponent<engine::FrameAnimator>()->SetSpeed(speed); }

// From now on they scroll with the street.
void Level0::AttachBricksToStreet() const {
  brick->SetParent(bg.Get(), true);
  brokenBrick->SetParent(bg.Get(), true);
}

engine::Vec2 Level0::BounceBrickOff() const {
  const engine::Vec3 from = brick->LocalPosition();
  const engine::Vec2 landing{from.x + kBrickBounce.x, from.y + kBrickBounce.y};
  engine::DoLocalJump(brick.Get(), landing, kBrickBounceHeight, 1, kBrickBounceSeconds);
  return landing;
}

}  // namespace game
