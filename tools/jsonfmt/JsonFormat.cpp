/*
 * Rewrites JSON text in one fixed layout without changing its values or the order of its members.
 * FormatJson parses the text, noting repeated keys as it goes, then Write walks the value and
 * chooses a layout at each level: one line where it fits, filled lines for a long list of scalars,
 * otherwise a line for each item. Anything that contains a template node is opened up, however
 * short it is. The output is replaced only after parsing has succeeded, so a refused text leaves
 * it as it was.
 */
#include "tools/jsonfmt/JsonFormat.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace jsonfmt {
namespace {

using Json = nlohmann::ordered_json;

// A template node: named, with any of the members only nodes have.
bool IsNode(const Json& value) {
  if (!value.is_object() || !value.contains("name")) return false;
  for (const char* member : {"rect", "components", "children", "active"})
    if (value.contains(member)) return true;
  return false;
}

// Searches to any depth, so a list of children or an object around it is opened too, and the nodes
// inside get lines of their own.
bool HoldsNode(const Json& value) {
  if (IsNode(value)) return true;
  if (!value.is_structured()) return false;
  for (const auto& item : value) {
    if (HoldsNode(item)) return true;
  }
  return false;
}

std::string Scalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::strict); }

// One line: {"a": 1, "b": [1, 2]}.
std::string Inline(const Json& value) {
  if (!value.is_structured()) return Scalar(value);
  const bool object = value.is_object();
  std::string out(1, object ? '{' : '[');
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    // The key goes through Scalar as well, which adds its quotes and escapes.
    if (object) out += Scalar(Json(it.key())) + ": ";
    out += Inline(*it);
  }
  return out + (object ? '}' : ']');
}

bool IsScalarList(const Json& value) {
  if (!value.is_array()) return false;
  for (const auto& item : value) {
    if (item.is_structured()) return false;
  }
  return true;
}

// A long list of numbers or names: as many items on each line as fit.
void Fill(const Json& list, const std::string& inner, int indent, std::string& out) {
  out += "[\n" + inner;
  size_t column = inner.size();
  bool first = true;
  for (const auto& item : list) {
    const std::string text = Scalar(item);
    if (!first) {
      // The 2 is for the separator, the 1 for a comma that may follow. Widths are in bytes, so an
      // accented letter counts as two. An item too long for a line still gets one to itself.
      if (column + 2 + text.size() + 1 > size_t(kLineLimit)) {
        out += ",\n" + inner;
        column = inner.size();
      } else {
        out += ", ";
        column += 2;
      }
    }
    first = false;
    out += text;
    column += text.size();
  }
  out += '\n' + std::string(indent, ' ') + ']';
}

// The caller has already written the indent and the key, and prefix is the length of that key
// text: 8 for "rect" with its quotes, colon and space. It matters only for the one-line test;
// deeper lines start from the indent.
void Write(const Json& value, int indent, size_t prefix, std::string& out) {
  if (!value.is_structured() || value.empty()) {
    out += Inline(value);
    return;
  }
  if (!HoldsNode(value)) {
    const std::string line = Inline(value);
    if (indent + prefix + line.size() + 1 <= size_t(kLineLimit)) {  // +1: a following comma
      out += line;
      return;
    }
  }
  const bool object = value.is_object();
  const std::string inner(indent + 2, ' ');
  // Must come after the one-line attempt, so that a short list stays compact.
  if (IsScalarList(value)) return Fill(value, inner, indent, out);
  out += object ? "{\n" : "[\n";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += inner;
    std::string key;
    if (object) key = Scalar(Json(it.key())) + ": ";
    out += key;
    Write(*it, indent + 2, key.size(), out);
  }
  out += '\n' + std::string(indent, ' ') + (object ? '}' : ']');
}

}  // namespace

bool FormatJson(std::string_view text, std::string& formatted, std::string& error) {
  // A key written twice would lose one of its values in the rewrite: refuse it.
  std::vector<std::set<std::string>> keys;
  std::string repeated;
  // One set of keys for each object that is still open. The same key in a nested or neighbouring
  // object is thus no repeat: {"a": {"a": 1}} is accepted.
  const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    // insert reports false when the key is already there; the first repeat found is the one kept
    // for the message.
    if (event == Json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
        repeated.empty())
      repeated = parsed.get<std::string>();
    // Returning false would drop the value from the result.
    return true;
  };
  Json value;
  try {
    value = Json::parse(text, noteKeys);
  } catch (const Json::exception& e) {
    error = e.what();
    return false;
  }
  if (!repeated.empty()) {
    error = "an object repeats the key \"" + repeated + "\"";
    return false;
  }
  formatted.clear();
  Write(value, 0, 0, formatted);
  formatted += '\n';
  return true;
}

}  // namespace jsonfmt
