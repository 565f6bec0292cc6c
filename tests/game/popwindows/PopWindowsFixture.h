#pragma once
// A headless game for the hint, pause, settings, confirm and achievement
// windows: the real templates of the UI root, the game, result and bag
// windows and of these five, plain levels (the level base as their script:
// "L0" with four steps, "L1" with one), a picture for every hint and
// achievement key, and a recording native bridge that counts vibrations.
// Taps go through the real touch path.
#include <string>

#include "tests/game/support/UiGameFixture.h"

namespace popwindowstest {

class PopWindowsTest : public gametest::UiGameFixture {
 protected:
  void SetUp() override;

  // The node at path below the window's node; a test failure when missing.
  engine::Node* Find(game::WindowName name, const std::string& path) const;

  // A real tap at the centre of the node, then a moment for what it opened to pop in.
  void Tap(const engine::Node* node);
  void Tap(game::WindowName name, const std::string& path) { Tap(Find(name, path)); }

  // Any of the sound manager's channels is muted.
  bool Muted() const;
  size_t Buzzes() const { return m_bridge->CountOf("Shake"); }

  engine::RecordingBridge* m_bridge = nullptr;
};

}  // namespace popwindowstest
