/*
 * Drives a component through its hooks. SetEnabled and RunCreationHooks pass activation through
 * SetLiveState, which ignores calls before Awake and fires only on a change. Destroy runs its own
 * teardown, then flags the world for compaction.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (IsDestroyed() || m_enabled == enabled) return;
  m_enabled = enabled;
  SetLiveState(enabled && m_node && m_node->ActiveInHierarchy());
}

bool Component::IsActiveAndEnabled() const { return !IsDestroyed() && m_live; }

void Component::SetLiveState(bool live) {
  if (!m_awoken || live == m_live) return;
  m_live = live;
  if (live) {
    OnEnable();
  } else {
    // Tasks belong to a running component: disabling stops them.
    TaskScheduler::Instance().CancelOwner(Id());
    OnDisable();
  }
}

void Component::RunCreationHooks() {
  if (m_awoken || IsDestroyed()) return;
  m_awoken = true;
  Awake();
  // Awake may itself disable or destroy the component, so both are checked after it.
  if (!IsDestroyed() && m_enabled && m_node->ActiveInHierarchy()) SetLiveState(true);
}

void Component::Destroy() {
  if (IsDestroyed() || m_destroyCalled) return;
  // Set before the hooks run, so a second Destroy from OnDisable or OnDestroy returns at once.
  m_destroyCalled = true;
  if (m_live) {
    m_live = false;
    OnDisable();
  }
  TaskScheduler::Instance().CancelOwner(Id());
  if (m_awoken) OnDestroy();
  World& world = World::Current();
  world.NotifyDestroyed(*this);
  MarkDestroyed();
  world.m_compactPending = true;
}

}  // namespace engine
