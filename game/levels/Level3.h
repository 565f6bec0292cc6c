#pragma once
// Level 3: on a moving bus the hero wants the priority seat of a passenger
// who gives it up only to an old man. Made up with the newspaper and the cane
// leaning by a short-tempered passenger he gets it; asking without both, or
// crossing the short-tempered one over the cane, ends badly.
#include <cstddef>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL3_SCENE(FIELD, OPTIONAL)     \
  FIELD(engine::Node, street)             \
  FIELD(engine::Node, roleStand)          \
  FIELD(engine::Image, roleSit)           \
  FIELD(engine::Node, roleWithPaper)      \
  FIELD(engine::Node, roleWithCane)       \
  FIELD(engine::Image, roleWithBoth)      \
  FIELD(engine::Node, roleScare)          \
  FIELD(engine::Node, roleScareWithPaper) \
  FIELD(engine::Node, caneInHands)        \
  FIELD(engine::Image, cane)

class Level3 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  // --- operations ---
  void GetL6Cane();
  void SetL6Paper();
  void SetL6Cane();
  void ClickPerson1();
  void ClickPerson2();

  // --- set in the template ---
  SCENE_FIELDS(Level3, LEVEL3_SCENE)
  // [0] seated (the tap target), [1] refusing, [2] leaving
  std::vector<engine::Handle<engine::Image>> person1;
  // [0] calm (the tap target), [1] angry, [2] striking, [3] the anger shown with [1]
  std::vector<engine::Handle<engine::Image>> person2;

  static constexpr float kStreetX = -375;
  static constexpr float kStreetSeconds = 30;

 private:
  // The hero is handed a prop; `other` says whether he already holds the other one.
  void GiveProp(bool other, const engine::Handle<engine::Node>& poseWithThis,
                const engine::Handle<engine::Node>& poseWithOther);
  // Person 2 flares up: the calm pose goes, the angry one and its effect come.
  void FlareUp();
  // The startled hero's cane swings across in his hands.
  void RaiseCane();
  bool CaneInScene() const;

  bool withPaper = false;
  bool withCane = false;
};

}  // namespace game
