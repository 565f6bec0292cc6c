/*
 * Registers the colour and hit-test flag of UI graphics and supplies their default rectangular hit
 * test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

const TypeInfo& Graphic::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<Graphic>("Graphic")
                                 .Field("m_Color", &Graphic::m_Color)
                                 .Field("m_RaycastTarget", &Graphic::m_RaycastTarget)
                                 .Build();
  return t;
}

// All four edges count as inside: from min.x -50 with width 100, x = 50 still hits.
bool Graphic::ContainsLocal(Vec2 local) const {
  const Vec2 min = GetNode()->RectMin();
  const Vec2 max = min + GetNode()->Size();
  return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

}  // namespace engine
