#pragma once
// Stored values are strings ("True", "0", "0.5"); these turn them back into
// booleans and numbers. Numbers go through the engine's locale-independent
// forms, so a save written under any locale reads back the same.
#include <string>
#include <string_view>

namespace game {

struct Extension {
  // True only for "true" in any letter case, surrounding white space ignored.
  static bool ToBool(std::string_view value);
  // The parsed number, or 0 when the text is not a (finite) number.
  static float ToFloat(std::string_view value);
  // The parsed 32-bit integer, or 0 when the text is not one.
  static int ToInt(std::string_view value);

  // The stored forms: "True"/"False", and plain decimals ("1", "0.5", "-3").
  static std::string ToText(bool value) { return value ? "True" : "False"; }
  static std::string ToText(float value);
  static std::string ToText(int value);
};

}  // namespace game
