/*
 * Describes CombinationInfo to the type registry by binding three field names to its members; the
 * function-local static makes this happen once, on the first call, and later calls return the same
 * description.
 */
#include "game/level/CombinationInfo.h"

#include "engine/core/TypeRegistry.h"

namespace game {

const engine::TypeInfo& CombinationInfo::RecordType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<CombinationInfo>("CombinationInfo")
                                         .Field("m_ItemName", &CombinationInfo::m_ItemName)
                                         .Field("m_Destroy", &CombinationInfo::m_Destroy)
                                         .Field("m_CombinationItemName", &CombinationInfo::m_CombinationItemName)
                                         .Build();
  return t;
}

}  // namespace game
