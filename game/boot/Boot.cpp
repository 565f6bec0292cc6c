#include "game/boot/Boot.h"

#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "game/boot/GameManager.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"

namespace game {

engine::Node* Boot() {
  FileManager::SetFolder(engine::Platform::Instance().PersistentDataPath());
  // The boot's burst of step flags, and a level's ending, cost one write a frame.
  GameDataManager::SetWriteOncePerFrame(true);
  engine::Node* node = engine::Node::Create("GameManager");
  node->AddComponent<GameManager>();
  return node;
}

}  // namespace game
