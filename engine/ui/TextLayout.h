#pragma once
// Turns a label's text into lines of styled runs: rich-text markup
// (<b>, <i>, <color=#RRGGBB[AA]>, <size=..>), explicit line breaks and
// greedy wrapping at spaces (or between any two CJK characters).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextStyle {
  bool bold = false, italic = false;
  bool hasColor = false;
  Color color;
  bool operator==(const TextStyle&) const = default;
};

struct TextGlyph {
  uint32_t codePoint = 0;
  std::string utf8;
  TextStyle style;
};

struct TextRun {
  std::string text;
  TextStyle style;
  float x = 0, width = 0;  // within the line
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
};

// Code points with their styles; markup is consumed when rich is set.
std::vector<TextGlyph> ParseText(std::string_view text, bool rich);

struct TextMeasure {
  std::function<float(uint32_t codePoint, const TextStyle&)> advance;    // for wrapping
  std::function<float(const std::string& run, const TextStyle&)> width;  // of a finished run
};

// maxWidth <= 0 wraps only at explicit breaks.
std::vector<TextLine> LayoutText(const std::vector<TextGlyph>& glyphs, float maxWidth, const TextMeasure& measure);

}  // namespace engine
