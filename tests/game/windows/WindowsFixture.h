#pragma once
// A headless game for the game and result windows: the real templates of
// the UI root, the game window, the result window and the bag, plain level
// templates (the level base itself as their script) with a button that opens
// an in-level pop-up, two pop-ups, the real achievement window and stand-in
// hint and settings windows. Taps go through the real touch path.
#include <string>

#include "tests/game/support/UiGameFixture.h"

namespace game {
class Window_Result;
}  // namespace game

namespace windowstest {

class WindowsTest : public gametest::UiGameFixture {
 protected:
  void SetUp() override;

  // A new run of the game on the same data folder (StartGame again afterwards).
  void Reboot();

  game::Window_Result* Result() const;
  // The text of the card's title, and the headline row that textType built.
  std::string CardTitle() const;
  std::string Headline(int textType) const;
};

}  // namespace windowstest
