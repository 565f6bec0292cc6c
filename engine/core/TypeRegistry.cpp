/*
 * Keeps one record per registered type and uses it to set and read fields by name on objects whose
 * C++ type the caller doesn't know. Lookups start at the type itself and climb the base pointers.
 * Template values go in through Apply, with RefResolver turning references into live nodes and
 * components; RecordToValue, NodeRef and ComponentRef go the other way, from live data to values.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

// The nearest type wins: a field declared again in a derived type hides the base's field of that
// name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const HandlerInfo* TypeInfo::FindHandler(std::string_view handlerName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& h : t->handlers)
      if (h.name == handlerName) return &h;
  return nullptr;
}

std::vector<std::string> TypeInfo::Apply(void* object, const Value& fieldsObject, const RefResolver& refs) const {
  std::vector<std::string> unknown;
  // A member that fails, unknown or of the wrong kind, doesn't stop the rest from being applied.
  for (const auto& [name, value] : fieldsObject.ObjectMembers()) {
    const FieldInfo* f = FindField(name);
    if (!f) {
      unknown.push_back(name);
    } else if (!f->set(object, value, refs)) {
      Log::Warning(this->name + "." + name + ": value of the wrong kind, field left at its default");
    }
  }
  return unknown;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo* TypeRegistry::Add(std::string name, const TypeInfo* base) {
  auto& slot = m_types[name];
  // The TypeInfo keeps its address when a name is defined again, so base pointers in other types
  // and references from Build stay valid.
  if (!slot) slot = std::make_unique<TypeInfo>();
  // Defining a type again (a second registration call) starts it afresh.
  *slot = TypeInfo{};
  // Moved only now, since the map lookup above needed the name.
  slot->name = std::move(name);
  slot->base = base;
  return slot.get();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = m_types.find(name);
  return it == m_types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : m_types) out.push_back(info.get());
  return out;
}

// --- field codec support ---

Node* RefResolver::ResolveNode(const Value::RefData& ref) const {
  return static_cast<Node*>(ObjectTable::Resolve(ref.live));
}

Component* RefResolver::ResolveComponent(const Value::RefData& ref) const {
  Node* node = ResolveNode(ref);
  if (!node) return nullptr;
  // An empty componentType means the reference is to the node itself, so there is no component to
  // give.
  if (ref.componentType.empty()) return nullptr;
  return node->GetComponentByTypeName(ref.componentType);
}

namespace detail {

// Unknown names are logged here because the bool only tells the caller whether v was an object.
bool ApplyRecord(const TypeInfo& type, void* object, const Value& v, const RefResolver& r) {
  if (!v.IsObject()) return false;
  for (const auto& name : type.Apply(object, v, r))
    Log::Warning(type.name + ": unknown field \"" + name + "\" ignored");
  return true;
}

Value RecordToValue(const TypeInfo& type, const void* object) {
  Value out = Value::MakeObject();
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const auto& f : t->fields) out.Set(f.name, f.get(object));
  return out;
}

Value NodeRef(const Node* node) {
  if (!node) return Value();
  return Value::MakeRef({"", "", node->Id()});
}

Value ComponentRef(const Component* component) {
  if (!component || !component->GetNode() || !component->Type()) return Value();
  return Value::MakeRef({"", component->Type()->name, component->GetNode()->Id()});
}

}  // namespace detail
}  // namespace engine
