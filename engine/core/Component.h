#pragma once
// Components give nodes behaviour. Hooks run on the main thread:
// Awake on creation, OnEnable/OnDisable on activation changes, Start before
// the first Update, then Update and LateUpdate every frame, OnDestroy last.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Node;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override;

  Node* GetNode() const { return m_node; }
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Registered type of this component (see TypeRegistry); components that are
  // not registered report nullptr and cannot appear in templates.
  virtual const TypeInfo* Type() const { return nullptr; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  // Destroys this component only (not its node).
  void Destroy();

  // Engine bookkeeping.
  bool HasStarted() const { return m_started; }
  uint64_t CreationSerial() const { return m_creationSerial; }
  // Awake, then OnEnable if live; for code that attached without hooks.
  void RunCreationHooks();

 protected:
  Component() = default;

 private:
  friend class Node;
  friend class World;
  void SetLiveState(bool live);  // fires OnEnable/OnDisable on change

  Node* m_node = nullptr;
  bool m_enabled = true;
  bool m_live = false;  // enabled and active in hierarchy, as last announced
  bool m_awoken = false;
  bool m_started = false;
  bool m_destroyCalled = false;
  uint64_t m_creationSerial = 0;
};

}  // namespace engine
