#pragma once
// A headless game for the hint, pause, settings, confirm and achievement
// windows: the real templates of the UI root, the game, result and bag
// windows and of these five, plain levels (the level base as their script:
// "L0" with four steps, "L1" with one), a picture for every hint and
// achievement key, and a recording native bridge that counts vibrations.
// Taps go through the real touch path.
#include <map>
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/RecordingBridge.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowName.h"
#include "tests/game/support/GameFixture.h"

namespace game {
class LevelBase;
class Window_Game;
}  // namespace game

namespace popwindowstest {

class PopWindowsTest : public gametest::GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the bundles, the data with these saved keys, the language, the
  // sound, the UI root and the game window, as the boot does.
  game::Window_Game* StartGame(const std::map<std::string, std::string>& saved = {});

  game::Window_Game* Game() const;
  template <class T>
  T* Window(game::WindowName name) const {
    return game::WindowManager::Instance()->GetWindow<T>(name);
  }
  bool IsOpen(game::WindowName name) const;
  // The node at path below the window's node; a test failure when missing.
  engine::Node* Find(game::WindowName name, const std::string& path) const;

  // A real tap at the centre of the node, then a moment for what it opened to pop in.
  void Tap(const engine::Node* node);
  void Tap(game::WindowName name, const std::string& path) { Tap(Find(name, path)); }
  // Real seconds of frames (game time may stand still meanwhile).
  void Seconds(double s);
  // Opens a level as the buttons do and lets it run a moment.
  game::LevelBase* PlayLevel(int levelIndex);
  // Ends the running level and runs until the result window has popped open.
  void EndLevel();

  float TimeScale() const;
  // Any of the sound manager's channels is muted.
  bool Muted() const;
  int Played(const std::string& clip) const;
  std::string Global(const std::string& key) const;
  size_t Buzzes() const { return m_bridge->CountOf("Shake"); }

  gametest::TestContent m_Content;
  engine::RecordingBridge* m_bridge = nullptr;
};

}  // namespace popwindowstest
