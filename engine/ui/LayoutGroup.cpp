/*
 * Positions child nodes in a row or column. Enabled groups register themselves in a shared list,
 * and RebuildAll walks it and calls Rebuild on the active ones. Rebuild measures the children,
 * aligns the whole block inside the padding and moves each child through Place; sizes are only
 * read.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

std::vector<Handle<LayoutGroup>>& LiveGroups() {
  static std::vector<Handle<LayoutGroup>> groups;
  return groups;
}

// Converts a lower-left corner into a position at the pivot: corner (10, 20), size 100 by 40 and
// pivot 0.5 give (60, 40). Tiny differences are not written, so a settled layout leaves its
// children alone, and z is kept.
void Place(Node& child, Vec2 rectMin) {
  const Vec2 size = child.Size();
  const Vec3 old = child.LocalPosition();
  const Vec2 target = rectMin + size * child.Pivot();
  if (std::abs(old.x - target.x) > 1e-4f || std::abs(old.y - target.y) > 1e-4f)
    child.SetLocalPosition({target.x, target.y, old.z});
}

}  // namespace

const TypeInfo& LayoutGroup::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<LayoutGroup>("LayoutGroup")
                                 .Field("m_Vertical", &LayoutGroup::m_Vertical)
                                 .Field("m_Spacing", &LayoutGroup::m_Spacing)
                                 .Field("m_PaddingLeft", &LayoutGroup::m_PaddingLeft)
                                 .Field("m_PaddingRight", &LayoutGroup::m_PaddingRight)
                                 .Field("m_PaddingTop", &LayoutGroup::m_PaddingTop)
                                 .Field("m_PaddingBottom", &LayoutGroup::m_PaddingBottom)
                                 .Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment)
                                 .Build();
  return t;
}

void LayoutGroup::OnEnable() { LiveGroups().push_back(Handle<LayoutGroup>(this)); }

void LayoutGroup::OnDisable() {
  // Also sweeps out handles whose group is gone.
  std::erase_if(LiveGroups(), [this](const Handle<LayoutGroup>& h) { return !h || h.Get() == this; });
}

void LayoutGroup::RebuildAll() {
  // Iterates over a copy, so a group enabled or disabled during the pass cannot invalidate the
  // loop.
  const std::vector<Handle<LayoutGroup>> groups = LiveGroups();
  for (const Handle<LayoutGroup>& group : groups)
    if (group && group->IsActiveAndEnabled()) group->Rebuild();
}

void LayoutGroup::Rebuild() {
  Node* node = GetNode();
  std::vector<Node*> children;
  for (size_t i = 0; i < node->ChildCount(); ++i)
    if (Node* c = node->Child(i); c->ActiveSelf() && !c->IsDestroyed()) children.push_back(c);
  // Besides saving work, this keeps size() - 1 below from wrapping around at zero.
  if (children.empty()) return;

  const Vec2 innerMin = node->RectMin() + Vec2{m_PaddingLeft, m_PaddingBottom};
  const Vec2 innerSize = node->Size() - Vec2{m_PaddingLeft + m_PaddingRight, m_PaddingTop + m_PaddingBottom};
  // Alignment 5 is column 2, row 1: alongX 1 (right) and alongY 0.5 (middle).
  const int alignment = std::clamp(m_ChildAlignment, 0, 8);
  const float alongX = float(alignment % 3) * 0.5f;         // 0 left .. 1 right
  const float alongY = 1.0f - float(alignment / 3) * 0.5f;  // 1 upper .. 0 lower

  float total = m_Spacing * float(children.size() - 1);
  for (Node* c : children) total += m_Vertical ? c->Size().y : c->Size().x;

  if (m_Vertical) {
    // Top edge of the block. With inner height 300 from 0 and total 100, upper gives 300 and lower
    // gives 100. If the children overflow, the spare space is negative and upper alignment still
    // starts at the inner top.
    float top = innerMin.y + total + (innerSize.y - total) * alongY;
    for (Node* c : children) {
      const Vec2 size = c->Size();
      Place(*c, {innerMin.x + (innerSize.x - size.x) * alongX, top - size.y});
      top -= size.y + m_Spacing;
    }
  } else {
    // Inner width 400 and total 320, centred, start 40 in from the left padding.
    float left = innerMin.x + (innerSize.x - total) * alongX;
    for (Node* c : children) {
      const Vec2 size = c->Size();
      Place(*c, {left, innerMin.y + (innerSize.y - size.y) * alongY});
      left += size.x + m_Spacing;
    }
  }
}

}  // namespace engine
