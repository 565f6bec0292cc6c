/*
 * Keeps the scene tree: a parent owns its children, the world owns the roots, and a node caches
 * its active state and its world matrix. A change to position, size or anchors goes down the tree
 * as a dirty mark, and LocalToWorld rebuilds matrices from the top when they are asked for. Active
 * state is pushed down at once by RefreshActiveInHierarchy. Destruction marks a whole subtree but
 * leaves it in place until the world collects it, so lookups have to skip destroyed entries.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Adds up local angles as far as the root; null gives zero, so SetParent can pass a missing
// parent. A node at 30 degrees under a parent at 45 sums to 75, and moved under a parent at 20 it
// gets a local 55.
Vec3 SumEuler(const Node* n) {
  Vec3 e;
  for (; n; n = n->Parent()) e = e + n->LocalEuler();
  return e;
}
Vec3 ProductScale(const Node* n) {
  Vec3 s{1, 1, 1};
  for (; n; n = n->Parent()) s = s * n->LocalScale();
  return s;
}
// A divisor near zero returns a unchanged instead of an infinity: a world scale of 2 under a
// parent scale of 0 is stored as a local 2.
float SafeDivide(float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; }
}  // namespace

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
  std::unique_ptr<Node> node(new Node(std::move(name)));
  Node* raw = node.get();
  if (parent) {
    raw->m_parent = parent;
    parent->m_children.push_back(std::move(node));
    // The new node has no components or children yet, so copying the parent's flag is enough.
    raw->m_activeInHierarchy = parent->m_activeInHierarchy;
  } else {
    World::Current().AdoptRoot(std::move(node), -1);
  }
  return raw;
}

bool Node::IsGone(const Component* c) { return c->IsDestroyed(); }

void Node::SetActive(bool active) {
  if (IsDestroyed() || m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = !IsDestroyed() && parentActive && m_activeSelf;
  // Children take nothing but this flag from above, so an unchanged value ends the walk.
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  // Components see the change before children, as a depth-first walk.
  for (size_t i = 0; i < m_components.size(); ++i) {
    // Looked up by index on each turn, so the loop still works if the component list grows during
    // SetLiveState.
    Component* c = m_components[i].get();
    if (!c->IsDestroyed()) c->SetLiveState(c->Enabled() && now);
  }
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshActiveInHierarchy(now);
}

Node* Node::FindChild(std::string_view name) const {
  for (auto& c : m_children)
    if (!c->IsDestroyed() && c->m_name == name) return c.get();
  return nullptr;
}

// An empty path returns this node. For "A/B" the first turn looks up "A" and leaves "B"; a
// trailing slash as in "A/" changes nothing, because the rest is empty.
Node* Node::FindPath(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    at = at->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

// A node counts as its own descendant, which lets SetParent refuse itself and its whole subtree
// with one test.
bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->m_parent)
    if (n == ancestor) return true;
  return false;
}

int Node::SiblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : World::Current().m_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  auto& list = m_parent ? m_parent->m_children : World::Current().m_roots;
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index counts places after the removal: moving A in [A, B, C] to 2 first leaves [B, C],
  // then inserts at the end for [B, C, A].
  list.insert(list.begin() + to, std::move(self));
}

void Node::SetParent(Node* parent, bool keepWorld, int index) {
  if (IsDestroyed() || (parent && parent->IsDescendantOf(this))) return;
  // World values are read while the old parent is still linked, since they depend on its chain.
  const Vec3 worldPos = WorldPosition();
  const Vec3 worldEuler = SumEuler(this);
  const Vec3 worldScale = ProductScale(this);

  std::unique_ptr<Node> self;
  if (m_parent) {
    auto& list = m_parent->m_children;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    // Ownership passes to self before the slot is erased; otherwise the erase would delete this
    // node.
    self = std::move(*it);
    list.erase(it);
  } else {
    self = World::Current().ReleaseRoot(this);
  }
  m_parent = parent;
  if (parent) {
    auto& list = parent->m_children;
    const int at = index < 0 ? static_cast<int>(list.size()) : std::min<int>(index, static_cast<int>(list.size()));
    list.insert(list.begin() + at, std::move(self));
  } else {
    World::Current().AdoptRoot(std::move(self), index);
  }
  // Needed without keepWorld too: the cached matrix belongs to the old parent, and the local
  // position is derived from the parent's size.
  MarkTransformDirty();
  if (keepWorld) {
    const Vec3 parentEuler = SumEuler(parent);
    const Vec3 parentScale = ProductScale(parent);
    m_localEuler = worldEuler - parentEuler;
    m_localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                    SafeDivide(worldScale.z, parentScale.z)};
    SetWorldPosition(worldPos);
  }
  RefreshActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
}

void Node::Destroy() {
  if (IsDestroyed()) return;
  DestroyRecursive();
  // The tree stays where it is until the end of the frame; the world frees it then.
  World::Current().m_compactPending = true;
}

void Node::DestroyRecursive() {
  for (auto& child : m_children) child->DestroyRecursive();
  for (auto& c : m_components) c->Destroy();
  m_activeInHierarchy = false;
  // The world is told while the id still resolves; MarkDestroyed then ends that.
  World::Current().NotifyDestroyed(*this);
  MarkDestroyed();
}

void Node::ReleaseDestroyedComponents() {
  auto& list = m_components;
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->IsDestroyed()) {
      // Ownership moves to the world's queue first, so the erase removes just an empty pointer.
      World::Current().QueueComponent(std::move(*it));
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

// --- transform ---

Vec2 Node::AnchorReference() const {
  if (!m_parent) return {};
  const Vec2 ps = m_parent->Size();
  const Vec2 pp = m_parent->m_pivot;
  // The own pivot picks a point between the two anchors. With a 200 x 100 parent, its pivot at
  // 0.5, anchors 0 to 1 and an own pivot of 0, the anchor is 0 and the result (-100, -50).
  const Vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
  return ps * (anchor - pp);
}

Vec3 Node::LocalPosition() const {
  const Vec2 p = AnchorReference() + m_anchoredPosition;
  return {p.x, p.y, m_localZ};
}

void Node::SetLocalPosition(Vec3 p) {
  // The inverse of LocalPosition: with a reference of (-100, -50), a local (10, 0) is stored as
  // (110, 50).
  m_anchoredPosition = Vec2{p.x, p.y} - AnchorReference();
  m_localZ = p.z;
  MarkTransformDirty();
}

void Node::SetLocalEuler(Vec3 e) {
  m_localEuler = e;
  MarkTransformDirty();
}

void Node::SetLocalScale(Vec3 s) {
  m_localScale = s;
  MarkTransformDirty();
}

const Mat4& Node::LocalToWorld() const {
  if (m_worldDirty) {
    const Mat4 local = Mat4::TRS(LocalPosition(), m_localEuler, m_localScale);
    // Asking the parent first cleans its ancestors as well, so a clean node has no dirty ancestor.
    // MarkTransformDirty relies on this.
    m_world = m_parent ? m_parent->LocalToWorld() * local : local;
    m_worldDirty = false;
  }
  return m_world;
}

Vec3 Node::WorldPosition() const {
  const Mat4& m = LocalToWorld();
  return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

void Node::SetWorldPosition(Vec3 p) {
  if (!m_parent) return SetLocalPosition(p);
  const Mat4& pm = m_parent->LocalToWorld();
  Mat4 inv;
  if (pm.Inverse(inv)) return SetLocalPosition(inv.MultiplyPoint(p));
  // A flat parent (a zero scale) has no inverse: solve the x/y part alone.
  Affine2 a = Affine2::FromMat4(pm), ai;
  // If x/y cannot be inverted either, the position stays as it was.
  if (a.Inverse(ai)) {
    const Vec2 q = ai.Apply(p.XY());
    SetLocalPosition({q.x, q.y, LocalPosition().z});
  }
}

Vec3 Node::WorldToLocalPoint(Vec3 world) const {
  Mat4 inv;
  if (LocalToWorld().Inverse(inv)) return inv.MultiplyPoint(world);
  Affine2 ai;
  if (LocalToWorld2D().Inverse(ai)) return Vec3(ai.Apply(world.XY()));
  return {};
}

void Node::MarkTransformDirty() const {
  ++m_transformVersion;
  // A dirty node has no clean descendants, so the walk can stop here.
  if (m_worldDirty) return;
  m_worldDirty = true;
  for (auto& c : m_children) c->MarkTransformDirty();
}

uint64_t Node::TransformVersion() const {
  // Cleans the node and its ancestors, so that the next change above travels down and raises the
  // count. On a node left dirty, the early return in MarkTransformDirty would hide later changes.
  LocalToWorld();
  return m_transformVersion;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  // Size and position both derive from the anchors, so they are saved first and stored again in
  // the new terms. At width 100 in a 200 wide parent, anchors going from 0.5..0.5 to 0..1 turn the
  // size delta from 100 into -100.
  const Vec3 local = LocalPosition();
  const Vec2 size = Size();
  m_anchorMin = min;
  m_anchorMax = max;
  SetSize(size);
  SetLocalPosition(local);
}

void Node::SetPivot(Vec2 pivot) {
  // With the anchors apart, the reference point moves with the pivot, so the anchored position is
  // worked out again.
  const Vec3 local = LocalPosition();
  m_pivot = pivot;
  SetLocalPosition(local);
}

void Node::SetAnchoredPosition(Vec2 p) {
  m_anchoredPosition = p;
  MarkTransformDirty();
}

void Node::SetSizeDelta(Vec2 s) {
  m_sizeDelta = s;
  MarkTransformDirty();
}

Vec2 Node::Size() const {
  const Vec2 ps = m_parent ? m_parent->Size() : Vec2{};
  return m_sizeDelta + (m_anchorMax - m_anchorMin) * ps;
}

void Node::SetSize(Vec2 size) {
  const Vec2 ps = m_parent ? m_parent->Size() : Vec2{};
  SetSizeDelta(size - (m_anchorMax - m_anchorMin) * ps);
}

// --- components ---

void Node::AttachComponent(std::unique_ptr<Component> component, bool runHooks) {
  Component* c = component.get();
  // The owner link is set before the world or a hook sees the component.
  c->m_node = this;
  m_components.push_back(std::move(component));
  World::Current().RegisterComponent(c);
  if (runHooks) c->RunCreationHooks();
}

Component* Node::GetComponentByTypeName(std::string_view typeName) const {
  const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
  if (!wanted) return nullptr;
  for (auto& c : m_components) {
    if (c->IsDestroyed()) continue;
    const TypeInfo* t = c->Type();
    if (t && t->IsA(wanted)) return c.get();
  }
  return nullptr;
}

}  // namespace engine
