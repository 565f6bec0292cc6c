#include "engine/ui/TextLayout.h"

#include <charconv>
#include <string_view>

namespace engine {
namespace {

// Decodes one UTF-8 sequence; invalid bytes read as U+FFFD, one byte each.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + size_t(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += size_t(length);
  return cp;
}

bool ParseHexColor(std::string_view hex, Color& out) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value = 0;
  if (std::from_chars(hex.data(), hex.data() + hex.size(), value, 16).ptr != hex.data() + hex.size()) return false;
  if (hex.size() == 6) value = (value << 8) | 0xFF;
  out = Color::FromBytes(int(value >> 24), int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
  return true;
}

// Applies a tag to the style stack; false when the text is not a known tag.
bool ApplyTag(std::string_view tag, std::vector<TextStyle>& stack) {
  const bool closing = !tag.empty() && tag[0] == '/';
  if (closing) tag.remove_prefix(1);
  const std::string_view name = tag.substr(0, tag.find('='));
  if (name != "b" && name != "i" && name != "color" && name != "size") return false;
  if (closing) {
    if (stack.size() > 1) stack.pop_back();
    return true;
  }
  TextStyle style = stack.back();
  if (name == "b") style.bold = true;
  if (name == "i") style.italic = true;
  if (name == "color") {
    const size_t eq = tag.find('=');
    if (eq == std::string_view::npos || !ParseHexColor(tag.substr(eq + 1), style.color)) return false;
    style.hasColor = true;
  }
  stack.push_back(style);  // <size> is accepted and kept at the label's size
  return true;
}

// Chinese and Japanese break between any two characters; Korean (Hangul)
// breaks only at spaces, like the Latin scripts.
bool BreaksAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that never starts a line (closing marks, small kana, the
// prolonged-sound mark) and brackets that never end one.
bool NeverStartsALine(uint32_t cp) {
  static constexpr std::u32string_view kClosing =
      U"，。、！？：；）」』】〉》〕］｝〟’”…‥・ー～ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?:;)]}%";
  return kClosing.find(char32_t(cp)) != std::u32string_view::npos;
}

bool NeverEndsALine(uint32_t cp) {
  static constexpr std::u32string_view kOpening = U"（「『【〈《〔［｛〝‘“([{";
  return kOpening.find(char32_t(cp)) != std::u32string_view::npos;
}

// A line may break between glyphs i - 1 and i of a script that breaks anywhere.
bool MayBreakBefore(const std::vector<TextGlyph>& glyphs, size_t i) {
  if (i == 0 || i >= glyphs.size()) return false;
  const uint32_t before = glyphs[i - 1].codePoint, after = glyphs[i].codePoint;
  if (!BreaksAnywhere(before) && !BreaksAnywhere(after)) return false;
  return !NeverStartsALine(after) && !NeverEndsALine(before);
}

TextLine Finish(const std::vector<TextGlyph>& glyphs, size_t begin, size_t end, const TextMeasure& measure) {
  TextLine line;
  while (end > begin && glyphs[end - 1].codePoint == ' ') --end;  // trailing spaces take no room
  for (size_t i = begin; i < end; ++i) {
    if (line.runs.empty() || !(line.runs.back().style == glyphs[i].style)) line.runs.push_back({"", glyphs[i].style});
    line.runs.back().text += glyphs[i].utf8;
  }
  for (TextRun& run : line.runs) {
    run.x = line.width;
    run.width = measure.width(run.text, run.style);
    line.width += run.width;
  }
  return line;
}

// Whether the line from begin through glyph last runs past maxWidth. The sum
// of advances leaves out kerning and the last glyph's overhang, so a line near
// the edge is measured as drawn.
bool Overfull(const std::vector<TextGlyph>& glyphs, size_t begin, size_t last, float advances, float maxWidth,
              const TextMeasure& measure) {
  if (advances > maxWidth) return true;
  return advances > maxWidth * 0.9f && Finish(glyphs, begin, last + 1, measure).width > maxWidth;
}

}  // namespace

std::vector<TextGlyph> ParseText(std::string_view text, bool rich) {
  std::vector<TextGlyph> glyphs;
  std::vector<TextStyle> stack{TextStyle{}};
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), stack)) {
        i = close + 1;
        continue;
      }
    }
    const size_t start = i;
    const uint32_t cp = DecodeUtf8(text, i);
    if (cp == '\r') continue;
    glyphs.push_back(
        {cp, cp == 0xFFFD ? std::string("\xEF\xBF\xBD") : std::string(text.substr(start, i - start)), stack.back()});
  }
  return glyphs;
}

std::vector<TextLine> LayoutText(const std::vector<TextGlyph>& glyphs, float maxWidth, const TextMeasure& measure) {
  std::vector<TextLine> lines;
  size_t lineStart = 0;
  size_t breakAt = 0;  // a wrap may end the line before this glyph (0: none yet)
  float width = 0;
  for (size_t i = 0; i <= glyphs.size(); ++i) {
    if (i == glyphs.size() || glyphs[i].codePoint == '\n') {
      lines.push_back(Finish(glyphs, lineStart, i, measure));
      lineStart = i + 1;
      breakAt = 0;
      width = 0;
      continue;
    }
    const TextGlyph& g = glyphs[i];
    const float advance = measure.advance(g.codePoint, g.style);
    if (maxWidth > 0 && i > lineStart && g.codePoint != ' ' &&
        Overfull(glyphs, lineStart, i, width + advance, maxWidth, measure)) {
      size_t end = breakAt > lineStart ? breakAt : i;
      // Forced inside a word: still never start the next line with a closing mark.
      while (end == i && end > lineStart + 1 && NeverStartsALine(glyphs[end].codePoint)) --end;
      lines.push_back(Finish(glyphs, lineStart, end, measure));
      lineStart = end;
      while (lineStart < i && glyphs[lineStart].codePoint == ' ') ++lineStart;
      breakAt = 0;
      width = 0;
      for (size_t k = lineStart; k < i; ++k) width += measure.advance(glyphs[k].codePoint, glyphs[k].style);
    }
    if (g.codePoint == ' ') breakAt = i + 1;
    if (MayBreakBefore(glyphs, i)) breakAt = i;
    if (MayBreakBefore(glyphs, i + 1)) breakAt = i + 1;
    width += advance;
  }
  return lines;
}

}  // namespace engine
