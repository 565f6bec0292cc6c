#pragma once
// A text split for typing letter by letter: UTF-8 characters are the letters,
// and rich-text tags (<b>, <color=#fff>, </color>, ...) come along whole,
// taking no time. A typed prefix closes the tags it leaves open.
#include <string>
#include <vector>

namespace engine {

class TypedText {
 public:
  explicit TypedText(const std::string& text);

  size_t LetterCount() const { return m_letterEnds.size(); }
  // The text with its first `letters` letters, the tags among them, and closers for those left open.
  std::string Prefix(size_t letters) const;

 private:
  struct Tag {
    size_t begin, end;  // byte range of the tag
    std::string name;   // "b", "color"; empty for closing tags
    bool closing;
  };
  std::string m_text;
  std::vector<size_t> m_letterEnds;  // byte offset after each letter
  std::vector<Tag> m_tags;
};

}  // namespace engine
