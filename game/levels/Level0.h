#pragma once
// Level 0, things falling on the street. The hero walks along while the street
// scrolls past him; bird droppings and then a flowerpot startle him, and a
// brick falls towards him in slow motion. The broom used on him in time bats
// the brick away, the umbrella does not stop it, and doing nothing lets it
// knock him flat. When the countdown runs out he walks on over the board laid
// on the open drain, or drops into the sewer.
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace game {

// The scene, set in the template: the walking hero is an animated figure;
// bg is the street, scrolling left; sewerMask is the drain's front edge,
// drawn over the hero as he drops in.
#define LEVEL0_SCENE(FIELD, OPTIONAL)  \
  FIELD(engine::Node, role)            \
  FIELD(engine::Node, roleScare)       \
  FIELD(engine::Node, hitTheDeck)      \
  FIELD(engine::Node, roleUseUmbrella) \
  FIELD(engine::Node, roleHitBrick)    \
  FIELD(engine::Node, bg)              \
  FIELD(engine::Node, bird)            \
  FIELD(engine::Node, birdPooFly)      \
  FIELD(engine::Node, birdPooDown)     \
  FIELD(engine::Node, flowerpot)       \
  FIELD(engine::Node, brokenFlowerpot) \
  FIELD(engine::Node, brick)           \
  FIELD(engine::Node, brokenBrick)     \
  FIELD(engine::Node, sewerMask)       \
  FIELD(engine::Node, bubble)

class Level0 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // Starts the street scroll and the opening timeline.
  void Init() override;
  // The countdown ran out: the board ending or the sewer ending (no time-over failure).
  void TimeFinish() override;

  // --- operations ---
  // Back to normal speed, so that the brick lands at once and is batted away.
  void UseBroom();
  // The umbrella ending: the brick smashes through it.
  void SetUmbrella();
  // The board lies on the drain; its picture is shown by the area's own lists.
  void SetBoard();

  SCENE_FIELDS(Level0, LEVEL0_SCENE)

 private:
  bool HeroIsAnimated() const;
  void BuildMainSequence();
  void BrickLanded();
  void Startle(bool startled);
  // Time scale of the scroll, the brick's fall and the countdown, and the hero's animation speed.
  void SetPace(float scale);
  void PauseCountdownAndScroll() const;
  void ResumeCountdownAndScroll() const;
  void SetRoleTouchable(bool touchable) const;
  void SetRoleSpeed(float speed) const;
  void AttachBricksToStreet() const;
  // The brick bounces off him onto the pavement; returns where it comes down.
  engine::Vec2 BounceBrickOff() const;
  void PlayBoardEnding();
  void PlaySewerEnding();

  bool sceneComplete = false;
  bool isSetBroom = false;
  bool isSetBoard = false;
  engine::Tween bgTween;
  engine::Tween brickTween;
  engine::Sequence mainSeq;
};

}  // namespace game
