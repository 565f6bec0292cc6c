#pragma once
// The component singletons of the game (asset bundles, windows, sound, ads,
// the keyed scheduler) live on the boot node for the whole run and attach
// themselves to it the first time they are asked for.
#include "engine/core/Node.h"

namespace game {

// The boot component's node. Code that runs services without the boot (tools,
// tests) gets a bare node named "Boot" in the current world instead.
engine::Node* BootNode();
// The boot component names its node when it wakes.
void SetBootNode(engine::Node* node);

// The T on the boot node, added there on first request.
template <class T>
T* AttachedSingleton() {
  engine::Node* node = BootNode();
  if (T* existing = node->GetComponent<T>()) return existing;
  return node->AddComponent<T>();
}

}  // namespace game
