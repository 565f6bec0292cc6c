#pragma once
// A scene node: name, own active flag, parent, ordered children, components,
// a 3D transform and the UI rectangle every node carries.
//
// Position model (as UI layouts expect): the anchored position and the size
// delta are stored; the local position is the pivot's position relative to the
// parent's pivot and is derived from them, so a parent that changes size moves
// and stretches its children by their anchors.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class World;

class Node final : public Object {
 public:
  // Creates a node under parent, or as a root of the current world.
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  // --- activation ---
  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  // --- hierarchy ---
  Node* Parent() const { return m_parent; }
  size_t ChildCount() const { return m_children.size(); }
  Node* Child(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
  Node* FindChild(std::string_view name) const;  // direct children only
  // Finds a descendant by a "A/B/C" path of direct-child names.
  Node* FindPath(std::string_view path) const;
  // keepWorld keeps the world position, rotation and scale; index < 0 appends.
  void SetParent(Node* parent, bool keepWorld = true, int index = -1);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the last place
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsDescendantOf(const Node* ancestor) const;

  // Deep copy of this live node and its components (fields copied, references
  // inside the copied tree retargeted to the copy), placed under parent.
  Node* Clone(Node* parent) const;

  // A destroyed node stays in its parent's child list until the end of the
  // frame (so loops over children are not disturbed) but is inactive, has no
  // handles and takes no part in updates, events, hits or drawing.

  // Logical destruction now, memory at the end of the frame.
  void Destroy();

  // --- transform ---
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 LocalEuler() const { return m_localEuler; }  // degrees, unnormalised
  void SetLocalEuler(Vec3 e);
  Vec3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s);

  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  const Mat4& LocalToWorld() const;
  Affine2 LocalToWorld2D() const { return Affine2::FromMat4(LocalToWorld()); }
  Vec3 WorldToLocalPoint(Vec3 world) const;  // point in this node's space
  Vec3 LocalToWorldPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }

  // --- UI rectangle ---
  Vec2 AnchorMin() const { return m_anchorMin; }
  Vec2 AnchorMax() const { return m_anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return m_pivot; }
  void SetPivot(Vec2 pivot);  // keeps the local position (content shifts)
  Vec2 AnchoredPosition() const { return m_anchoredPosition; }
  void SetAnchoredPosition(Vec2 p);
  Vec2 SizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vec2 s);
  // Width and height of the rectangle (size delta plus the anchored span of the parent).
  Vec2 Size() const;
  void SetSize(Vec2 size);  // sets the size delta so that Size() == size
  // The rectangle in local space: min corner and size, relative to the pivot.
  Vec2 RectMin() const { return Size() * Vec2{-m_pivot.x, -m_pivot.y}; }

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren() const {  // this node first, then depth first
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : m_children)
      if (T* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  Component* GetComponentByTypeName(std::string_view typeName) const;  // exact or derived
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
  // Adds a component; runHooks false leaves Awake/OnEnable to the caller
  // (templates set every field first, then wake the whole tree).
  void AttachComponent(std::unique_ptr<Component> component, bool runHooks = true);

  // Bumped whenever this node's world transform may have changed.
  uint64_t TransformVersion() const;

 private:
  explicit Node(std::string name);
  friend class World;
  friend class Component;

  static bool IsGone(const Component* c);
  void RefreshActiveInHierarchy(bool parentActive);
  void MarkTransformDirty() const;
  Vec2 AnchorReference() const;  // anchor reference point relative to the parent's pivot
  void DestroyRecursive();
  void ReleaseDestroyedComponents();

  std::string m_name;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  Node* m_parent = nullptr;
  std::vector<std::unique_ptr<Node>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;

  Vec2 m_anchorMin{0.5f, 0.5f}, m_anchorMax{0.5f, 0.5f}, m_pivot{0.5f, 0.5f};
  Vec2 m_anchoredPosition{}, m_sizeDelta{100, 100};
  float m_localZ = 0;
  Vec3 m_localEuler{}, m_localScale{1, 1, 1};

  mutable Mat4 m_world;
  mutable bool m_worldDirty = true;
  mutable uint64_t m_transformVersion = 1;
};

}  // namespace engine
