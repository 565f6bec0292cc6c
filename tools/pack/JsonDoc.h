#pragma once
// A JSON reader that remembers the line of every value, so the linter can
// point at the line of a broken reference. Members keep file order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  int line = 0;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // a vector may name a type completed below

  bool IsString() const { return kind == Kind::String; }
  bool IsNumber() const { return kind == Kind::Number; }
  bool IsArray() const { return kind == Kind::Array; }
  bool IsObject() const { return kind == Kind::Object; }
  const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
  std::string key;
  JsonValue value;
};

// False with "line N: what" in error when the text is not JSON.
bool ParseJsonDoc(std::string_view text, JsonValue& out, std::string& error);

}  // namespace pack
