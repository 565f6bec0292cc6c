#pragma once
// Level 16: a police officer holds the hero by a door. A fish hangs above him
// and a cat sits on the floor. Fed the fish, the cat is gone and a dug hole
// becomes the way out: the hero runs off laughing into the next street, where
// a fish knocks him down, fish rain from the sky and a car picks him up.
// Tapping the hole while the cat is still about drops the fish on his head;
// tapping the door gets him scared, or, with a hole dug, thrown into it by
// the second officer's magic.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL16_SCENE(FIELD, OPTIONAL) \
  FIELD(engine::Image, police1)        \
  FIELD(engine::Node, police1Scare)    \
  FIELD(engine::Node, police2)         \
  FIELD(engine::Node, police2Magic)    \
  FIELD(engine::Node, police2WithRole) \
  FIELD(engine::Node, chat)            \
  FIELD(engine::Image, cat)            \
  FIELD(engine::Node, fish)            \
  FIELD(engine::Node, catEatFish)      \
  FIELD(engine::Image, roleStand)      \
  FIELD(engine::Image, roleLaugh)      \
  FIELD(engine::Node, roleStun)        \
  FIELD(engine::Node, roleScare)       \
  FIELD(engine::Node, roleDown)        \
  FIELD(engine::Node, roleFly)         \
  FIELD(engine::Node, roleRun)         \
  FIELD(engine::Node, roleLeg)         \
  FIELD(engine::Image, clickHole)      \
  FIELD(engine::Image, clickDoor)      \
  FIELD(engine::Node, hole)            \
  FIELD(engine::Image, smoke)          \
  FIELD(engine::Image, mask)           \
  FIELD(engine::Node, scene1)          \
  FIELD(engine::Node, scene2)          \
  FIELD(engine::Node, fish1)           \
  FIELD(engine::Node, car1)            \
  FIELD(engine::Node, car2)

class Level16 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  // --- operations ---
  void SetL17Shovel();
  void ClickDigAHole();
  void ClickWithCat();
  void ClickHole();
  void ClickDoor();

  // --- set in the template ---
  SCENE_FIELDS(Level16, LEVEL16_SCENE)
  std::vector<engine::Handle<engine::Node>> fishes;  // the fish rain, above the view

 private:
  void FishOnTheHead();
  void RunAway();
  // On seq at `at`: the hero laughs, from standing, over 1 s.
  void Laugh(const engine::Sequence& seq) const;
  // Drops one fish not yet fallen, drawn at random.
  void DropRandomFish();

  bool isHoleActive = false;
  std::vector<engine::Handle<engine::Node>> fishesLeft;
};

}  // namespace game
