#pragma once
// One run of the game in this process: the engine installed in its fixed
// order, the game's types registered, the boot started. The program's main
// loop, the scenario runner and the game harness of the tests all start the
// game through this, so they run the same game.
#include <cstdint>
#include <optional>

#include "engine/core/RunOptions.h"
#include "engine/core/World.h"
#include "engine/platform/FramePacer.h"

namespace engine {
class Node;
}

namespace app {

class GameSession {
 public:
  explicit GameSession(const engine::RunOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // One frame: exactly 1/60 s headless, paced to the target frame rate otherwise.
  void Frame();
  uint64_t FrameCount() const { return m_frames; }
  const engine::RunOptions& Options() const { return m_options; }
  engine::Node* BootNode() const { return m_boot; }

 private:
  engine::RunOptions m_options;
  std::optional<engine::World> m_world;  // emptied before the display closes
  engine::FramePacer m_pacer;
  engine::Node* m_boot = nullptr;
  uint64_t m_frames = 0;
};

}  // namespace app
