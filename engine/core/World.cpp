/*
 * Drives the life of nodes and components: registration, the Start, Update and LateUpdate passes,
 * then freeing. The passes walk m_components by index up to a count taken at the beginning,
 * because hooks can add components and make the vector grow. Destroyed nodes and components are
 * gathered in the graveyard vectors and freed by FlushDestroyed, which belongs after the passes
 * and not inside a hook.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

// Worlds nest like a stack: each remembers the one it replaced, so they must be destroyed in
// reverse order of creation.
World::World() : m_previous(g_current) { g_current = this; }

World::~World() {
  for (auto& root : m_roots) root->Destroy();
  FlushDestroyed();
  // Put back last, so code run by the teardown still finds this world as the current one.
  g_current = m_previous;
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

void World::AdoptRoot(std::unique_ptr<Node> node, int index) {
  // A negative index appends and one too large is clamped: with 3 roots, -1 and 7 both give 3.
  const int at = index < 0 ? static_cast<int>(m_roots.size()) : std::min<int>(index, static_cast<int>(m_roots.size()));
  m_roots.insert(m_roots.begin() + at, std::move(node));
}

std::unique_ptr<Node> World::ReleaseRoot(Node* node) {
  auto it = std::find_if(m_roots.begin(), m_roots.end(), [node](auto& p) { return p.get() == node; });
  if (it == m_roots.end()) return nullptr;
  auto owned = std::move(*it);
  m_roots.erase(it);
  return owned;
}

void World::RegisterComponent(Component* component) {
  component->m_creationSerial = m_nextSerial++;
  m_components.emplace_back(component);
}

void World::RunStarts() {
  const size_t count = m_components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i].Get();
    if (c && !c->m_started && c->IsActiveAndEnabled()) {
      // Set before the call, so that a nested pass can't start the component twice.
      c->m_started = true;
      c->Start();
    }
  }
}

void World::RunUpdates() {
  // Components added during this pass wait for the next frame.
  const size_t count = m_components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!c->m_started) {
      c->m_started = true;
      c->Start();
      if (!c->IsActiveAndEnabled()) continue;
    }
    c->Update();
  }
}

void World::RunLateUpdates() {
  const size_t count = m_components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i].Get();
    // A component added during the updates is within this count, but m_started keeps it out until
    // it has had its Start.
    if (c && c->m_started && c->IsActiveAndEnabled()) c->LateUpdate();
  }
}

int World::AddDestroyObserver(DestroyObserver observer) {
  m_destroyObservers.emplace_back(m_nextObserverId, std::move(observer));
  return m_nextObserverId++;
}

void World::RemoveDestroyObserver(int id) {
  std::erase_if(m_destroyObservers, [id](auto& p) { return p.first == id; });
}

void World::NotifyDestroyed(const Object& object) {
  for (size_t i = 0; i < m_destroyObservers.size(); ++i) m_destroyObservers[i].second(object);
}

void World::Sweep(std::vector<std::unique_ptr<Node>>& children) {
  for (auto it = children.begin(); it != children.end();) {
    if ((*it)->IsDestroyed()) {
      m_graveyardNodes.push_back(std::move(*it));
      it = children.erase(it);
    } else {
      (*it)->ReleaseDestroyedComponents();
      Sweep((*it)->m_children);
      ++it;
    }
  }
}

void World::FlushDestroyed() {
  if (!m_compactPending) return;
  // Lowered first, so that destruction during the freeing below can raise it for the next flush.
  m_compactPending = false;
  Sweep(m_roots);
  std::erase_if(m_components, [](const Handle<Component>& h) { return !h; });
  // Freeing may run destructors that destroy more; loop until quiet.
  while (!m_graveyardNodes.empty() || !m_graveyardComponents.empty()) {
    // Destructors may add to the graveyards, so the vectors being cleared must not be the members
    // they add to.
    auto nodes = std::move(m_graveyardNodes);
    auto comps = std::move(m_graveyardComponents);
    nodes.clear();
    comps.clear();
  }
}

}  // namespace engine
