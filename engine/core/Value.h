#pragma once
// A small dynamic value for template fields and handler arguments, so that
// headers need no JSON library. References name a node (and optionally a
// component type) by a path from the template root.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Value {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object, Ref };
  struct RefData {
    std::string path;           // "" is the template root; "A/B" a descendant
    std::string componentType;  // empty: the node itself
    ObjectId live;              // set instead of path for references inside a live tree
  };
  using Array = std::vector<Value>;
  using Members = std::vector<std::pair<std::string, Value>>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : m_kind(Kind::Bool), m_number(b ? 1 : 0) {}
  Value(int n) : m_kind(Kind::Number), m_number(n) {}
  Value(double n) : m_kind(Kind::Number), m_number(n) {}
  Value(float n) : m_kind(Kind::Number), m_number(n) {}
  Value(const char* s) : m_kind(Kind::String), m_string(s) {}
  Value(std::string s) : m_kind(Kind::String), m_string(std::move(s)) {}
  static Value MakeArray(Array items = {});
  static Value MakeObject(Members members = {});
  static Value MakeRef(RefData ref);

  Kind GetKind() const { return m_kind; }
  bool IsNull() const { return m_kind == Kind::Null; }
  bool IsBool() const { return m_kind == Kind::Bool; }
  bool IsNumber() const { return m_kind == Kind::Number; }
  bool IsString() const { return m_kind == Kind::String; }
  bool IsArray() const { return m_kind == Kind::Array; }
  bool IsObject() const { return m_kind == Kind::Object; }
  bool IsRef() const { return m_kind == Kind::Ref; }

  bool AsBool(bool fallback = false) const { return IsBool() || IsNumber() ? m_number != 0 : fallback; }
  double AsNumber(double fallback = 0) const { return IsNumber() || IsBool() ? m_number : fallback; }
  const std::string& AsString() const;   // empty unless a string
  const Array& Items() const;            // empty unless an array
  const Members& ObjectMembers() const;  // empty unless an object
  const RefData* Ref() const { return IsRef() ? m_ref.get() : nullptr; }

  Array& MutableItems();
  // Member by key, or nullptr.
  const Value* Find(std::string_view key) const;
  void Set(std::string key, Value value);  // turns a null into an object

 private:
  Kind m_kind = Kind::Null;
  double m_number = 0;
  std::string m_string;
  std::shared_ptr<Array> m_array;
  std::shared_ptr<Members> m_members;
  std::shared_ptr<RefData> m_ref;
};

}  // namespace engine
