#include "engine/platform/NativeBridge.h"

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopBridge.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

struct BridgeMessage {
  std::string nodeName, method, argument;
};

struct BridgeState {
  std::unique_ptr<NativeBridge> installed;
  std::unique_ptr<NativeBridge> standIn;
  std::mutex queueLock;
  std::vector<BridgeMessage> queue;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

// Searches depth first, a parent before its children. An inactive or destroyed node hides its
// whole subtree, and the first match wins when names repeat.
Node* FindActiveNode(Node* node, const std::string& name) {
  if (node->IsDestroyed() || !node->ActiveInHierarchy()) return nullptr;
  if (node->Name() == name) return node;
  for (size_t i = 0; i < node->ChildCount(); ++i)
    if (Node* found = FindActiveNode(node->Child(i), name)) return found;
  return nullptr;
}

Node* FindActiveNode(const std::string& name) {
  if (!World::HasCurrent()) return nullptr;
  for (const auto& root : World::Current().Roots())
    if (Node* found = FindActiveNode(root.get(), name)) return found;
  return nullptr;
}

void Deliver(const BridgeMessage& message) {
  Node* node = FindActiveNode(message.nodeName);
  if (!node) {
    Log::Error("Bridge message " + message.method + ": no active node named " + message.nodeName);
    return;
  }
  // A handler may destroy components or change the node's list, so the loop walks a copy made of
  // handles and skips those that no longer lead to a component.
  std::vector<Handle<Component>> components;
  for (const auto& c : node->Components()) components.emplace_back(c.get());
  bool received = false;
  for (const auto& handle : components) {
    Component* component = handle.Get();
    if (!component || component->IsDestroyed() || !component->Type()) continue;
    const HandlerInfo* handler = component->Type()->FindHandler(message.method);
    // The argument is a string, so a handler that takes an int counts as no receiver.
    if (!handler || handler->arg == HandlerInfo::Arg::Int) continue;
    handler->call(*component, Value(message.argument));
    received = true;
  }
  if (!received) Log::Error("Bridge message " + message.method + " to " + message.nodeName + " has no receiver");
}

}  // namespace

NativeBridge& NativeBridge::Current() {
  BridgeState& state = State();
  if (state.installed) return *state.installed;
  if (!state.standIn) state.standIn = std::make_unique<DesktopBridge>(Platform::Instance().IsHeadless());
  return *state.standIn;
}

void NativeBridge::SetCurrent(std::unique_ptr<NativeBridge> bridge) { State().installed = std::move(bridge); }

void NativeBridge::SendMessage(std::string nodeName, std::string method, std::string argument) {
  BridgeState& state = State();
  std::lock_guard lock(state.queueLock);
  state.queue.push_back({std::move(nodeName), std::move(method), std::move(argument)});
}

void NativeBridge::DeliverMessages() {
  BridgeState& state = State();
  std::vector<BridgeMessage> messages;
  {
    std::lock_guard lock(state.queueLock);
    // The swap empties the queue and lets the lock go before a handler runs, so a handler can call
    // SendMessage without deadlocking on the mutex.
    messages.swap(state.queue);
  }
  // Messages sent while delivering wait for the next frame.
  for (const BridgeMessage& message : messages) Deliver(message);
}

size_t NativeBridge::PendingMessageCount() {
  BridgeState& state = State();
  std::lock_guard lock(state.queueLock);
  return state.queue.size();
}

}  // namespace engine
