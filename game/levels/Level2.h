#pragma once
// Level 2: the hero has to cross a trench of wet cement. Cutting the tree,
// poking the spring out of it with the pole and cutting a board from the
// stump give the spring plate that jumps him across; the pole and the log
// each end in the cement.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL2_SCENE(FIELD, OPTIONAL)    \
  FIELD(engine::Node, scene1)            \
  FIELD(engine::Node, scene2)            \
  FIELD(engine::Node, roleStand)         \
  FIELD(engine::Node, roleCut1)          \
  FIELD(engine::Node, roleCut2)          \
  FIELD(engine::Node, roleSquatDown)     \
  FIELD(engine::Node, roleStepOnLog)     \
  FIELD(engine::Image, roleBody)         \
  FIELD(engine::Image, roleFly)          \
  FIELD(engine::Node, roleDown)          \
  FIELD(engine::Node, fallHeadOverHeals) \
  FIELD(engine::Node, tree)              \
  FIELD(engine::Node, treeUp)            \
  FIELD(engine::Node, treeDown)          \
  FIELD(engine::Image, spring)           \
  FIELD(engine::Node, cutEffect)         \
  FIELD(engine::Image, pole)             \
  FIELD(engine::Node, springPlate)       \
  FIELD(engine::Node, log)               \
  FIELD(engine::Node, bang)              \
  FIELD(engine::Image, cloud)            \
  FIELD(engine::Node, bubble)            \
  FIELD(engine::Image, getL2Log)         \
  FIELD(engine::Image, getL2Board)

class Level2 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // --- operations ---
  void CutTree();
  void GetL3Spring();
  void GetL3Board();
  void GiveRolePole();
  void GiveRoleLog();
  void GiveRoleSpringPlate();

  // --- set in the template ---
  SCENE_FIELDS(Level2, LEVEL2_SCENE)
  std::vector<engine::Handle<engine::Node>> poleVault;

 private:
  // The two-frame cut with the axe, starting now; `atCut` runs as the blade goes through.
  void PlayCut(const engine::Sequence& seq, std::function<void()> atCut);
  // Puts the pole out at `from` turned to `angle`, pokes it to `poke` and back, then hands out the spring.
  void PokeSpring(engine::Vec2 from, float angle, engine::Vec2 poke);

  bool springIsTook = false;  // the spring was taken while the tree still stood
};

}  // namespace game
