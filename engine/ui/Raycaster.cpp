/*
 * Finds the UI nodes under a screen point. The point is converted to world space once, then each
 * root's tree is walked parent first, testing every active node in its own local space. The hits
 * come out in walk order and are reversed at the end.
 */
#include "engine/ui/Raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

bool HitsGraphic(const Node& node, Vec2 world) {
  bool eligible = false;
  for (const auto& c : node.Components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->Enabled() && !g->IsDestroyed() && g->RaycastTarget()) eligible = true;
  }
  // Nodes without an eligible graphic leave before the matrix inversion.
  if (!eligible) return false;
  // The x/y part alone: a zero z-scale must not make the node untouchable,
  // a zero x or y scale leaves nothing to touch.
  Affine2 inverse;
  const Affine2 transform = node.LocalToWorld2D();
  if (std::abs(transform.Determinant()) < 1e-12f || !transform.Inverse(inverse)) return false;
  const Vec2 local = inverse.Apply(world);
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  for (const auto& c : node.Components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->Enabled() && !g->IsDestroyed() && g->RaycastTarget() && g->ContainsLocal(local)) return true;
  }
  return false;
}

void Collect(Node& node, Vec2 world, std::vector<Node*>& hits) {
  // An inactive or destroyed node cuts off its whole subtree.
  if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
  // A node is listed once, however many of its graphics are hit.
  if (HitsGraphic(node, world)) hits.push_back(&node);
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), world, hits);
}

}  // namespace

std::vector<Node*> RaycastAll(Vec2 screenPoint) {
  std::vector<Node*> hits;
  if (!World::HasCurrent()) return hits;
  const Vec2 world = ScreenToWorld(screenPoint).XY();
  for (const auto& root : World::Current().Roots()) Collect(*root, world, hits);
  std::reverse(hits.begin(), hits.end());  // drawn last = topmost
  return hits;
}

}  // namespace engine
