/*
 * Makes, reads and edits dynamic values. Copies of a Value share their array, object or reference
 * data; MutableItems and Set clone shared contents before writing, so an edit doesn't reach the
 * other copies. Readers asked for the wrong kind return a shared empty constant, so loops over
 * them simply do nothing.
 */
#include "engine/core/Value.h"

namespace engine {

namespace {
const std::string kEmptyString;
const Value::Array kEmptyArray;
const Value::Members kEmptyMembers;
}  // namespace

Value Value::MakeArray(Array items) {
  Value v;
  v.m_kind = Kind::Array;
  v.m_array = std::make_shared<Array>(std::move(items));
  return v;
}

Value Value::MakeObject(Members members) {
  Value v;
  v.m_kind = Kind::Object;
  v.m_members = std::make_shared<Members>(std::move(members));
  return v;
}

Value Value::MakeRef(RefData ref) {
  Value v;
  v.m_kind = Kind::Ref;
  v.m_ref = std::make_shared<RefData>(std::move(ref));
  return v;
}

const std::string& Value::AsString() const { return IsString() ? m_string : kEmptyString; }
const Value::Array& Value::Items() const { return IsArray() ? *m_array : kEmptyArray; }
const Value::Members& Value::ObjectMembers() const { return IsObject() ? *m_members : kEmptyMembers; }

Value::Array& Value::MutableItems() {
  if (!IsArray()) *this = MakeArray();
  // After b = a the count is 2, so b gets its own array here. Call this again after copying the
  // value: writes through an older reference would show in the copy too.
  if (m_array.use_count() > 1) m_array = std::make_shared<Array>(*m_array);
  return *m_array;
}

const Value* Value::Find(std::string_view key) const {
  for (const auto& [k, v] : ObjectMembers())
    if (k == key) return &v;
  return nullptr;
}

void Value::Set(std::string key, Value value) {
  if (!IsObject()) *this = MakeObject();
  if (m_members.use_count() > 1) m_members = std::make_shared<Members>(*m_members);
  // Replacing keeps the member's place in the order; a new key goes last.
  for (auto& [k, v] : *m_members)
    if (k == key) {
      v = std::move(value);
      return;
    }
  m_members->emplace_back(std::move(key), std::move(value));
}

}  // namespace engine
