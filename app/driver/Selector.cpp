/*
 * Turns a Selector into a node by walking the active scene afresh on every call, so no result is
 * kept between lookups. Resolve chooses the lookup by kind. Bag slots go to BagSlotOf; the other
 * kinds scan the list built by SearchOrder and stop at the first match, so the order of that list
 * decides between duplicates. Field, button and operation lookups read component fields by name
 * through the registered type information. A lookup that finds nothing ends in nullptr, which the
 * caller has to check.
 */
#include "app/driver/Selector.h"

#include <functional>
#include <vector>

#include "app/driver/GameProbe.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace app {

namespace {

using engine::Node;

// Active nodes, the running level's tree and its pop-ups first.
std::vector<Node*> SearchOrder() {
  // A node under a preferred root may be listed a second time when its world root is walked. The
  // searches stop at the first match, so only the earlier place counts.
  std::vector<Node*> roots;
  for (Node* preferred : {RunningLevelNode(), PopUpRoot()})
    if (preferred) roots.push_back(preferred);
  for (const auto& root : engine::World::Current().Roots()) roots.push_back(root.get());
  std::vector<Node*> order;
  std::function<void(Node*)> walk = [&](Node* n) {
    // Stopping here drops the whole subtree, which loses nothing: a node below an inactive one is
    // not active in the hierarchy either.
    if (!n->ActiveInHierarchy()) return;
    order.push_back(n);
    for (size_t i = 0; i < n->ChildCount(); ++i) walk(n->Child(i));
  };
  for (Node* root : roots) walk(root);
  return order;
}

Node* FirstWhere(const std::function<bool(Node*)>& test) {
  for (Node* n : SearchOrder())
    if (test(n)) return n;
  return nullptr;
}

// A component without type information, or without a field of that name, gives a
// default-constructed Value instead of an error.
engine::Value FieldOf(const engine::Component& c, std::string_view field) {
  const engine::TypeInfo* t = c.Type();
  const engine::FieldInfo* f = t ? t->FindField(field) : nullptr;
  return f ? f->get(&c) : engine::Value();
}

// The first live component on the node whose type is or derives from typeName.
engine::Component* ComponentNamed(Node* n, std::string_view typeName) { return n->GetComponentByTypeName(typeName); }

// The reference is looked up in the object table on each call rather than kept as a pointer. The
// cast checks no type, so the field must refer to a node.
Node* NodeOfRef(const engine::Value& v) {
  const auto* ref = v.Ref();
  if (!ref) return nullptr;
  return static_cast<Node*>(engine::ObjectTable::Resolve(ref->live));
}

// "Level0.role" or "Window_Game.m_NextPrevs[1]".
Node* ByField(const std::string& spec) {
  const size_t dot = spec.find('.');
  if (dot == std::string::npos) return nullptr;
  const std::string type = spec.substr(0, dot);
  std::string field = spec.substr(dot + 1);
  // -1 means the field itself is the reference. For "m_NextPrevs[1]", atoi starts after the
  // bracket and stops at "]", giving 1; only then is the text cut to "m_NextPrevs", because atoi
  // reads from the same string.
  int index = -1;
  if (const size_t bracket = field.find('['); bracket != std::string::npos) {
    index = std::atoi(field.c_str() + bracket + 1);
    field = field.substr(0, bracket);
  }
  for (Node* n : SearchOrder()) {
    engine::Component* c = ComponentNamed(n, type);
    if (!c) continue;
    engine::Value v = FieldOf(*c, field);
    if (index >= 0) {
      // Copy the element out before v, which owns the list, is overwritten.
      const auto& items = v.Items();
      // The first active node with the component settles the search. An index past the end gives
      // nullptr here, and later nodes with the same component are not tried.
      if (index >= static_cast<int>(items.size())) return nullptr;
      engine::Value item = items[size_t(index)];
      v = std::move(item);
    }
    return NodeOfRef(v);
  }
  return nullptr;
}

// One matching binding is enough, whatever else the button calls. A button that is disabled or
// inactive does not match, so the search goes on to the next node.
bool ButtonBoundTo(Node* n, const std::string& handler) {
  engine::Component* button = ComponentNamed(n, "Button");
  if (!button || !button->IsActiveAndEnabled()) return false;
  const engine::Value bindings = FieldOf(*button, "m_OnClick");  // keeps the items alive for the loop
  for (const engine::Value& binding : bindings.Items())
    if (const engine::Value* h = binding.Find("m_Handler"); h && h->AsString() == handler) return true;
  return false;
}

// Takes a field that holds one string as well as one that holds a list, where a single equal item
// is enough. This lets the operation and item lookups share it.
bool AreaMatches(Node* n, const char* field, const std::string& value) {
  engine::Component* area = ComponentNamed(n, "OperationGetSet");
  if (!area) return false;
  const engine::Value v = FieldOf(*area, field);
  if (v.IsString()) return v.AsString() == value;
  for (const engine::Value& item : v.Items())
    if (item.AsString() == value) return true;
  return false;
}

}  // namespace

std::string Selector::Describe() const {
  // Indexed by the value of Kind, so the names must stay in the order of the enum: Gives is 5 and
  // picks "gives". A new kind needs its name at the same position.
  static const char* names[] = {"node", "path", "field", "button", "operation", "gives", "slot"};
  return std::string(names[static_cast<int>(kind)]) + " \"" + value + "\"";
}

Node* FindActiveNode(const std::string& name) {
  return FirstWhere([&](Node* n) { return n->Name() == name; });
}

Node* Resolve(const Selector& s) {
  switch (s.kind) {
    case Selector::Kind::Node: return FindActiveNode(s.value);
    case Selector::Kind::Path: {
      const size_t slash = s.value.find('/');
      const std::string first = s.value.substr(0, slash);
      const std::string rest = slash == std::string::npos ? "" : s.value.substr(slash + 1);
      // For "A/B/C", first is "A" and rest is "B/C". Every active "A" is tried in turn, since an
      // earlier one may lack the rest of the path. The node found is checked again because only
      // the start of the path is known to be active.
      for (Node* n : SearchOrder()) {
        if (n->Name() != first) continue;
        Node* found = rest.empty() ? n : n->FindPath(rest);
        if (found && found->ActiveInHierarchy()) return found;
      }
      return nullptr;
    }
    case Selector::Kind::Field: return ByField(s.value);
    case Selector::Kind::Button: return FirstWhere([&](Node* n) { return ButtonBoundTo(n, s.value); });
    case Selector::Kind::Operation:
      return FirstWhere([&](Node* n) { return AreaMatches(n, "m_OperationName", s.value); });
    case Selector::Kind::Gives: return FirstWhere([&](Node* n) { return AreaMatches(n, "m_GetItemNames", s.value); });
    case Selector::Kind::Slot: return BagSlotOf(s.value);
  }
  return nullptr;
}

}  // namespace app
