/*
 * Converts stored text to booleans and numbers and back, with false or 0 standing in for text that
 * does not parse.
 */
#include "game/data/Extension.h"

#include "engine/platform/Numbers.h"

namespace game {

bool Extension::ToBool(std::string_view value) {
  constexpr std::string_view space = " \t\n\v\f\r";
  const size_t first = value.find_first_not_of(space);
  // Empty or blank text ends here, so the search for the last character below is sure to find one.
  if (first == std::string_view::npos) return false;
  const std::string_view word = value.substr(first, value.find_last_not_of(space) - first + 1);
  constexpr std::string_view truth = "true";
  if (word.size() != truth.size()) return false;
  // Setting bit 0x20 turns 'T' (0x54) into 't' (0x74).
  for (size_t i = 0; i < truth.size(); ++i)
    if ((word[i] | 0x20) != truth[i]) return false;  // ASCII lower case
  return true;
}

float Extension::ToFloat(std::string_view value) { return engine::ParseFloat(value).value_or(0.0f); }

int Extension::ToInt(std::string_view value) { return engine::ParseInt(value).value_or(0); }

std::string Extension::ToText(float value) { return engine::FormatNumber(value); }

std::string Extension::ToText(int value) { return engine::FormatNumber(value); }

}  // namespace game
