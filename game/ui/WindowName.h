#pragma once
// The game's windows. A member's name is also the name of the window's
// template in bundle prefabs.
#include <string_view>

namespace game {

enum class WindowName {
  Window_Game = 1,
  Window_Setting = 2,
  Window_Result = 4,
  Window_CW = 5,
  Window_Bag = 6,
  Window_Hint = 7,
  Window_Achievement = 8,
  Window_Pause = 9,
};

// The member's name ("Window_Hint"); empty for a value that names no window.
constexpr std::string_view WindowNameText(WindowName name) {
  switch (name) {
    case WindowName::Window_Game: return "Window_Game";
    case WindowName::Window_Setting: return "Window_Setting";
    case WindowName::Window_Result: return "Window_Result";
    case WindowName::Window_CW: return "Window_CW";
    case WindowName::Window_Bag: return "Window_Bag";
    case WindowName::Window_Hint: return "Window_Hint";
    case WindowName::Window_Achievement: return "Window_Achievement";
    case WindowName::Window_Pause: return "Window_Pause";
  }
  return "";
}

}  // namespace game
