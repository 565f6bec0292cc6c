#pragma once
// A headless game for the game and result windows: the real templates of
// the UI root, the game window, the result window and the bag, plain level
// templates (the level base itself as their script) with a button that opens
// an in-level pop-up, two pop-ups, the real achievement window and stand-in
// hint and settings windows. Taps go through the real touch path.
#include <map>
#include <string>

#include "engine/core/Node.h"
#include "game/ui/WindowName.h"
#include "tests/game/support/GameFixture.h"

namespace game {
class LevelBase;
class Window_Bag;
class Window_Game;
class Window_Result;
}  // namespace game

namespace windowstest {

class WindowsTest : public gametest::GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the bundles, the data with these saved keys, the language, the UI
  // root and the game window, as the boot does.
  game::Window_Game* StartGame(const std::map<std::string, std::string>& saved = {});
  // A new run of the game on the same data folder (StartGame again afterwards).
  void Reboot();

  game::Window_Game* Game() const;
  game::Window_Result* Result() const;
  game::Window_Bag* Bag() const;
  game::LevelBase* Level() const;
  bool IsOpen(game::WindowName name) const;

  // A real tap at the centre of the node.
  void Tap(const engine::Node* node);
  void Seconds(double s);
  // Opens a level as the result window's buttons do and lets it run a moment.
  game::LevelBase* PlayLevel(int levelIndex);
  // Ends the running level as won or lost and runs until the result window
  // opens; with settle, until its panel has popped open and takes taps.
  void EndLevel(bool won, bool settle = true);

  int Played(const std::string& clip) const;
  std::string Global(const std::string& key) const;
  // The text of the card's title, and the headline row that textType built.
  std::string CardTitle() const;
  std::string Headline(int textType) const;

  gametest::TestContent m_Content;
};

}  // namespace windowstest
