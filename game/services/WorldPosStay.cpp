/*
 * Start stores the node's world x and y, and LateUpdate writes them back every frame with z set to
 * 0, which undoes any move inherited from the parent.
 */
#include "game/services/WorldPosStay.h"

#include "engine/core/TypeRegistry.h"

namespace game {

const engine::TypeInfo& WorldPosStay::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<WorldPosStay>("WorldPosStay").Build();
  return t;
}

void WorldPosStay::Start() {
  m_Trans = GetNode();
  m_RegionPos = m_Trans->WorldPosition().XY();
}

void WorldPosStay::LateUpdate() {
  if (m_Trans) m_Trans->SetWorldPosition({m_RegionPos.x, m_RegionPos.y, 0});
}

}  // namespace game
