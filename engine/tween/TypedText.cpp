/*
 * Splits a text once into letter end offsets and tags, then builds any prefix from those two
 * lists. Offsets are in bytes of the original text.
 */
#include "engine/tween/TypedText.h"

#include <algorithm>

namespace engine {

namespace {
// The lead byte gives the length: 0xE3 starts a three-byte letter.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

TypedText::TypedText(const std::string& text) : m_text(text) {
  size_t i = 0;
  while (i < text.size()) {
    // A '<' with no '>' after it is typed as an ordinary letter.
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        const bool closing = close > i + 1 && text[i + 1] == '/';
        const size_t nameBegin = i + (closing ? 2 : 1);
        // "<color=#fff>" yields "color"; the cap at close keeps "<b>" from reading past its end.
        const size_t nameEnd = std::min(text.find_first_of("=> ", nameBegin), close);
        m_tags.push_back({i, close + 1, text.substr(nameBegin, nameEnd - nameBegin), closing});
        i = close + 1;
        continue;
      }
    }
    i = std::min(text.size(), i + Utf8Length(static_cast<unsigned char>(text[i])));
    m_letterEnds.push_back(i);
  }
}

std::string TypedText::Prefix(size_t letters) const {
  if (letters >= m_letterEnds.size()) return m_text;
  // Cut right after the last letter; tags leading to the next letter wait for it.
  const size_t cut = letters == 0 ? 0 : m_letterEnds[letters - 1];
  std::string out = m_text.substr(0, cut);
  std::vector<const std::string*> open;
  for (const Tag& tag : m_tags) {
    // Tags are in text order, so the rest lie beyond the cut too.
    if (tag.end > cut) break;
    if (!tag.closing)
      open.push_back(&tag.name);
    else if (!open.empty())
      open.pop_back();
  }
  // Innermost first: "<b><i>x" gains "</i></b>".
  for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + **it + ">";
  return out;
}

}  // namespace engine
