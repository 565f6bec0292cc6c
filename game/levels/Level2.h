#pragma once
// Level 2: the hero has to cross a trench of wet cement. Cutting the tree,
// poking the spring out of it with the pole and cutting a board from the
// stump give the spring plate that jumps him across; the pole and the log
// each end in the cement.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"

namespace engine {
class Image;
}

namespace game {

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
  engine::Handle<engine::Node> scene1;
  engine::Handle<engine::Node> scene2;
  engine::Handle<engine::Node> roleStand;
  engine::Handle<engine::Node> roleCut1;
  engine::Handle<engine::Node> roleCut2;
  engine::Handle<engine::Node> roleSquatDown;
  engine::Handle<engine::Node> roleStepOnLog;
  engine::Handle<engine::Image> roleBody;
  engine::Handle<engine::Image> roleFly;
  engine::Handle<engine::Node> roleDown;
  engine::Handle<engine::Node> fallHeadOverHeals;
  std::vector<engine::Handle<engine::Node>> poleVault;
  engine::Handle<engine::Node> tree;
  engine::Handle<engine::Node> treeUp;
  engine::Handle<engine::Node> treeDown;
  engine::Handle<engine::Image> spring;
  engine::Handle<engine::Node> cutEffect;
  engine::Handle<engine::Image> pole;
  engine::Handle<engine::Node> springPlate;
  engine::Handle<engine::Node> log;
  engine::Handle<engine::Node> bang;
  engine::Handle<engine::Image> cloud;
  engine::Handle<engine::Node> bubble;
  engine::Handle<engine::Image> getL2Log;
  engine::Handle<engine::Image> getL2Board;

 private:
  // The two-frame cut with the axe, starting now; `atCut` runs as the blade goes through.
  void PlayCut(const engine::Sequence& seq, std::function<void()> atCut);
  // Puts the pole out at `from` turned to `angle`, pokes it to `poke` and back, then hands out the spring.
  void PokeSpring(engine::Vec2 from, float angle, engine::Vec2 poke);

  bool springIsTook = false;  // the spring was taken while the tree still stood
};

}  // namespace game
