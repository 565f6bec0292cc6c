#pragma once
// Level 14: the hero has to get over a wall covered by a poster. With a pole
// he pokes a bird's nest down and scrapes the poster off; standing on the
// nest he climbs the bare wall and is over. Climbing while the poster is
// still there makes him slide down with it, and the growth potion makes the
// small trees shoot up in front of the wall.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL14_SCENE(FIELD, OPTIONAL)    \
  FIELD(engine::Image, pole)              \
  FIELD(engine::Image, pole2)             \
  FIELD(engine::Image, posters1)          \
  FIELD(engine::Image, clickClimbTheWall) \
  FIELD(engine::Image, getL14Nest)        \
  FIELD(engine::Node, nest)               \
  FIELD(engine::Node, roleStand)          \
  FIELD(engine::Node, roleScare)          \
  FIELD(engine::Node, roleDown)           \
  FIELD(engine::Node, roleClimb)

class Level14 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // --- operations ---
  void GetL14Nest();
  void ClickPosters1();
  void ClickClimbTheWall();
  void UseWanmusheng();

  // --- set in the template ---
  SCENE_FIELDS(Level14, LEVEL14_SCENE)
  std::vector<engine::Handle<engine::Node>> smallTree;  // each at a small scale until it grows
};

}  // namespace game
