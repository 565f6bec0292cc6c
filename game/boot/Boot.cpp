#include "game/boot/Boot.h"

#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "game/boot/GameManager.h"
#include "game/data/FileManager.h"

namespace game {

engine::Node* Boot() {
  FileManager::SetFolder(engine::Platform::Instance().PersistentDataPath());
  engine::Node* node = engine::Node::Create("GameManager");
  node->AddComponent<GameManager>();
  return node;
}

}  // namespace game
