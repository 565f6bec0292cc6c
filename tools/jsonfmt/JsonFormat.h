#pragma once
// The house style of hand-edited JSON (templates, playthroughs): a template
// node or a value that does not fit on its line is written one field or item
// per line; anything else short (a step, a rect, a list of numbers) stays on
// one line, and a long list of numbers or names fills its lines. Values,
// member order and UTF-8 text are kept as they are.
#include <string>
#include <string_view>

namespace jsonfmt {

inline constexpr int kLineLimit = 120;

// The formatted text (ending in a newline), or false with the parser's reason.
bool FormatJson(std::string_view text, std::string& formatted, std::string& error);

}  // namespace jsonfmt
