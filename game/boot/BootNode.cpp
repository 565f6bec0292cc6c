#include "game/boot/BootNode.h"

#include "game/boot/GameManager.h"

namespace game {

engine::Node* BootNode() {
  if (GameManager* boot = GameManager::Instance()) return boot->GetNode();
  static engine::Handle<engine::Node> bare;  // reads null again once its world is gone
  if (!bare) bare = engine::Node::Create("Boot");
  return bare.Get();
}

}  // namespace game
