/*
 * Parses JSON text into a tree of JsonValue nodes that remember their line, so later checks can
 * point into the source. One Reader walks the text by recursive descent: Value looks at the next
 * character and hands over to the matching method, and Array and Object call Value again for their
 * children. Each method returns false on failure, which unwinds the whole descent, and Document
 * adds the line number to the message.
 */
#include "tools/pack/JsonDoc.h"

#include <charconv>
#include <cstdlib>

namespace pack {

namespace {

// Bounds the recursion, so deeply nested input gives an error instead of exhausting the stack. The
// root has depth 0.
constexpr int kMaxDepth = 128;

class Reader {
 public:
  explicit Reader(std::string_view text) : m_text(text) {}

  bool Document(JsonValue& out, std::string& error) {
    // The comma expression skips trailing space first, so only real text after the root value is
    // an error.
    const bool ok = Value(out, 0) && (SkipSpace(), m_at == m_text.size() || Fail("text after the end"));
    if (!ok) error = "line " + std::to_string(m_line) + ": " + m_error;
    return ok;
  }

 private:
  // Keeps the first message, the one closest to the cause. It returns false so that callers can
  // write `return Fail(...)`.
  bool Fail(std::string what) {
    if (m_error.empty()) m_error = std::move(what);
    return false;
  }
  // The only place that counts lines. That suffices because a raw line break inside a string is
  // rejected.
  void SkipSpace() {
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      if (c == '\n') ++m_line;
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
      ++m_at;
    }
  }
  bool Literal(std::string_view word) {
    if (m_text.substr(m_at, word.size()) != word) return Fail("unexpected text");
    m_at += word.size();
    return true;
  }

  bool Value(JsonValue& out, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    SkipSpace();
    // Set after the space is skipped, so it is the line where the value itself starts.
    out.line = m_line;
    if (m_at >= m_text.size()) return Fail("unexpected end");
    switch (m_text[m_at]) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"': out.kind = JsonValue::Kind::String; return String(out.text);
      case 't':
        out.kind = JsonValue::Kind::Bool;
        out.boolean = true;
        return Literal("true");
      // `false` and `null` store no value of their own and rely on `out` being freshly
      // constructed, as it is at every call.
      case 'f': out.kind = JsonValue::Kind::Bool; return Literal("false");
      case 'n': return Literal("null");
      default: return Number(out);
    }
  }

  // Takes the longest run of number-like characters, then requires strtod to use all of it. "1-2"
  // is collected whole, but strtod stops after the 1, so it is refused.
  bool Number(JsonValue& out) {
    const size_t begin = m_at;
    while (m_at < m_text.size() && std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
      ++m_at;
    if (begin == m_at) return Fail("unexpected character");
    const std::string digits(m_text.substr(begin, m_at - begin));
    char* end = nullptr;
    out.number = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) return Fail("bad number \"" + digits + "\"");
    out.kind = JsonValue::Kind::Number;
    return true;
  }

  bool Hex4(unsigned& code) {
    if (m_at + 4 > m_text.size()) return Fail("short \\u escape");
    // from_chars accepts neither a sign nor a 0x prefix for an unsigned value, so reaching the end
    // means four hex digits. "00g1" stops after two and fails.
    auto r = std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, code, 16);
    if (r.ptr != m_text.data() + m_at + 4) return Fail("bad \\u escape");
    m_at += 4;
    return true;
  }

  // The lead byte carries the length and the top bits, each following byte six more: 0xE9 becomes
  // C3 A9.
  static void AppendUtf8(std::string& s, unsigned code) {
    if (code < 0x80) {
      s += char(code);
    } else if (code < 0x800) {
      s += char(0xC0 | (code >> 6));
      s += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += char(0xE0 | (code >> 12));
      s += char(0x80 | ((code >> 6) & 0x3F));
      s += char(0x80 | (code & 0x3F));
    } else {
      s += char(0xF0 | (code >> 18));
      s += char(0x80 | ((code >> 12) & 0x3F));
      s += char(0x80 | ((code >> 6) & 0x3F));
      s += char(0x80 | (code & 0x3F));
    }
  }

  // Expects m_at on the opening quote and appends to `out`. Unescaped bytes are copied untouched,
  // so UTF-8 text passes through.
  bool String(std::string& out) {
    ++m_at;  // opening quote
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == '"') return true;
      if (c == '\n') return Fail("line break inside a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_at >= m_text.size()) break;
      const char e = m_text[m_at++];
      switch (e) {
        case '"':
        case '\\':
        case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (!Hex4(code)) return false;
          // Characters above U+FFFF are escaped as two halves of ten bits each. D83D and DE00 give
          // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (code >= 0xD800 && code < 0xDC00 && m_text.substr(m_at, 2) == "\\u") {
            m_at += 2;
            unsigned low = 0;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("bad surrogate pair");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        default: return Fail("bad escape");
      }
    }
    return Fail("unterminated string");
  }

  bool Array(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Array;
    ++m_at;
    SkipSpace();
    // The empty list is handled before the loop, which expects a value after every comma; "[1,]"
    // therefore fails.
    if (m_at < m_text.size() && m_text[m_at] == ']') return ++m_at, true;
    while (true) {
      // The child is added first and filled in place. The reference stays valid because parsing it
      // only grows the child's own lists.
      out.items.emplace_back();
      if (!Value(out.items.back(), depth + 1)) return false;
      SkipSpace();
      if (m_at >= m_text.size()) return Fail("unterminated list");
      const char c = m_text[m_at++];
      if (c == ']') return true;
      if (c != ',') return Fail("expected ',' or ']'");
    }
  }

  bool Object(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Object;
    ++m_at;
    SkipSpace();
    if (m_at < m_text.size() && m_text[m_at] == '}') return ++m_at, true;
    while (true) {
      SkipSpace();
      if (m_at >= m_text.size() || m_text[m_at] != '"') return Fail("expected a member name");
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (m_at >= m_text.size() || m_text[m_at++] != ':') return Fail("expected ':'");
      // Members keep their source order, and a repeated name is stored again instead of replacing
      // the first.
      out.members.push_back({std::move(key), JsonValue{}});
      if (!Value(out.members.back().value, depth + 1)) return false;
      SkipSpace();
      if (m_at >= m_text.size()) return Fail("unterminated object");
      const char c = m_text[m_at++];
      if (c == '}') return true;
      if (c != ',') return Fail("expected ',' or '}'");
    }
  }

  // A view, so the text must outlive the Reader. The tree holds its own copies of strings and does
  // not need it.
  std::string_view m_text;
  size_t m_at = 0;
  int m_line = 1;
  std::string m_error;
};

}  // namespace

// A linear search that returns the first of repeated names, and null for a value without members.
// The pointer leads into this value's tree and lasts only as long as that does.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [name, value] : members)
    if (name == key) return &value;
  return nullptr;
}

bool ParseJsonDoc(std::string_view text, JsonValue& out, std::string& error) {
  // Clears what an earlier parse left. After a failure `out` may hold a partly built tree, so use
  // it only when the result is true.
  out = JsonValue{};
  return Reader(text).Document(out, error);
}

}  // namespace pack
