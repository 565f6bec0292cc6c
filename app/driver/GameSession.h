#pragma once
// One run of the game in this process: the engine installed in its fixed
// order, the game's types registered, the boot started. The program's main
// loop, the scenario runner and the game harness of the tests all start the
// game through this, so they run the same game.
#include <cstdint>
#include <functional>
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
  // Decides each frame's delta from the one the run would take (a recording
  // keeps it, a replay gives back the recorded one); none: the run's own.
  using DeltaSource = std::function<double(double natural)>;
  void SetDeltaSource(DeltaSource source) { m_deltaSource = std::move(source); }
  // Whether a frame waits for the bundle loader, so that a run takes the same
  // frames every time (headless runs and recorded sessions).
  void SetDeterministic(bool deterministic) { m_deterministic = deterministic; }
  const engine::RunOptions& Options() const { return m_options; }
  engine::Node* BootNode() const { return m_boot; }

 private:
  engine::RunOptions m_options;
  std::optional<engine::World> m_world;  // emptied before the display closes
  engine::FramePacer m_pacer;
  engine::Node* m_boot = nullptr;
  uint64_t m_frames = 0;
  DeltaSource m_deltaSource;
  bool m_deterministic = false;
};

}  // namespace app
