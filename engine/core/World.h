#pragma once
// The world owns the root nodes, runs component hooks in creation order and
// frees destroyed objects at the end of the frame. One world is current at a
// time (the game's, or a test's own).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {

class Node;
class Component;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  const std::vector<std::unique_ptr<Node>>& Roots() const { return m_roots; }

  // Frame phases owned by the world.
  void RunStarts();   // Start for components that are live and not yet started
  void RunUpdates();  // Start pending, then Update, in creation order
  void RunLateUpdates();
  void FlushDestroyed();  // frees what was destroyed this frame

  // Observers of logical destruction (tweens and tasks on the object die with it).
  using DestroyObserver = std::function<void(const Object&)>;
  int AddDestroyObserver(DestroyObserver observer);
  void RemoveDestroyObserver(int id);

  size_t ComponentCount() const { return m_components.size(); }

 private:
  friend class Node;
  friend class Component;
  void AdoptRoot(std::unique_ptr<Node> node, int index);
  std::unique_ptr<Node> ReleaseRoot(Node* node);
  void RegisterComponent(Component* component);
  void NotifyDestroyed(const Object& object);
  void QueueComponent(std::unique_ptr<Component> c) { m_graveyardComponents.push_back(std::move(c)); }
  void Sweep(std::vector<std::unique_ptr<Node>>& children);

  std::vector<std::unique_ptr<Node>> m_roots;
  std::vector<Handle<Component>> m_components;  // creation order; compacted lazily
  std::vector<std::unique_ptr<Node>> m_graveyardNodes;
  std::vector<std::unique_ptr<Component>> m_graveyardComponents;
  std::vector<std::pair<int, DestroyObserver>> m_destroyObservers;
  int m_nextObserverId = 1;
  uint64_t m_nextSerial = 1;
  bool m_compactPending = false;
  World* m_previous = nullptr;
};

}  // namespace engine
