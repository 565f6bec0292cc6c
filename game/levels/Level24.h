#pragma once
// Level 24: an old man plays the cello badly as the hero walks by, and the
// ground breaks open in front of him. Asked twice to play with the bad bow,
// the old man stuns the child and deafens the hero. Rosin rubbed on the bow
// makes the playing good; the child then has an idea and hands over a big
// dragonfly that carries the hero away. The small dragonfly drops him.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
class FrameAnimator;
}  // namespace engine

namespace game {

#define LEVEL24_SCENE(FIELD, OPTIONAL)  \
  FIELD(engine::Image, mask)            \
  FIELD(engine::Image, clickOldMan)     \
  FIELD(engine::Image, rosinBG)         \
  FIELD(engine::Image, bow1)            \
  FIELD(engine::Image, bow2)            \
  FIELD(engine::Node, bow22)            \
  FIELD(engine::Node, rosin)            \
  FIELD(engine::Node, childBubble)      \
  FIELD(engine::Node, hole)             \
  FIELD(engine::Node, roleWalk)         \
  FIELD(engine::Node, roleScare)        \
  FIELD(engine::Node, roleStand)        \
  FIELD(engine::Node, roleCoverEars)    \
  FIELD(engine::Node, roleFly)          \
  FIELD(engine::Node, roleDown)         \
  FIELD(engine::Node, dragonfly_2)      \
  FIELD(engine::Node, dragonfly2_1)     \
  FIELD(engine::Node, dragonfly2_2)     \
  FIELD(engine::Node, childLook)        \
  FIELD(engine::Node, childStun)        \
  FIELD(engine::Node, childThink)       \
  FIELD(engine::Image, childThinkImage) \
  FIELD(engine::FrameAnimator, playCello)

class Level24 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void OnClose() override;
  void TimeFinish() override;

  // --- operations ---
  void ClickOldMan();
  void SetL24Rosin();
  void GetL24Dragonfly2();
  void UseDragonfly1();
  void UseDragonfly2();

  // Run when the rubbing is done: the improved bow takes its place.
  void GetBow2();

  // --- set in the template ---
  SCENE_FIELDS(Level24, LEVEL24_SCENE)
  std::vector<engine::Handle<engine::Image>> bubble;  // the rosin dust, one a rubbing pass

 private:
  void SetPlaying(bool playing) const;
  // After the result window has opened: the cello stops and the game's music comes back.
  static void MusicBack();
  // The hero carried off towards (x, y) by a dragonfly whose wings beat
  // between `down` and `up` (0.2 s each, 50 beats).
  void TakeOff(float x, float y, Callback down, Callback up);
  void DustPuff();

  bool hasBow2 = false;
  float a_2 = 0;
  size_t index = 0;
  int clickOldManNumber = 0;
  engine::Tween rosinSeq;
};

}  // namespace game
