#include "game/core/BootNode.h"

namespace game {

namespace {
engine::Handle<engine::Node>& Registered() {
  static engine::Handle<engine::Node> node;  // reads null again once its node is gone
  return node;
}
}  // namespace

void SetBootNode(engine::Node* node) { Registered() = node; }

engine::Node* BootNode() {
  if (engine::Node* boot = Registered().Get()) return boot;
  static engine::Handle<engine::Node> bare;  // reads null again once its world is gone
  if (!bare) bare = engine::Node::Create("Boot");
  return bare.Get();
}

}  // namespace game
