#pragma once
// Pins its node to the world position it had when the component started, so
// it stays put on screen while its parent moves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {
struct TypeInfo;
}

namespace game {

class WorldPosStay : public engine::Component {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Start() override;
  // After the frame's tweens, so a parent moved by an animation never shows the node moved.
  void LateUpdate() override;

  engine::Vec2 m_RegionPos;
  engine::Handle<engine::Node> m_Trans;
};

}  // namespace game
