/*
 * Turns JSON text into a tree of node descriptions and builds live nodes from it. Parse checks the
 * text once, and Instantiate can then be called repeatedly on the result. Building goes in strict
 * steps: create all nodes and components, apply the fields, then run the creation hooks, so that
 * references find their targets and hooks see finished data. Clone takes the same road, with a
 * description read from a live node in place of one read from text.
 */
#include "engine/core/Template.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

using Json = nlohmann::json;
// Bounds the recursion, so deeply nested input ends in an error instead of exhausting the stack.
constexpr int kMaxDepth = 64;

// Not derived from std::exception, so Parse needs a separate catch for it.
struct ParseError {
  std::string what;
};

Value ToValue(const Json& j, int depth) {
  if (depth > kMaxDepth) throw ParseError{"values nested too deeply"};
  switch (j.type()) {
    case Json::value_t::boolean: return Value(j.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    // Whole numbers become doubles too, which are exact up to 2^53.
    case Json::value_t::number_float: return Value(j.get<double>());
    case Json::value_t::string: return Value(j.get<std::string>());
    case Json::value_t::array: {
      Value::Array items;
      for (const auto& e : j) items.push_back(ToValue(e, depth + 1));
      return Value::MakeArray(std::move(items));
    }
    case Json::value_t::object: {
      // An object with "$ref" becomes a reference and its other keys, apart from "$component", are
      // ignored. The path is not looked up here, because no nodes exist yet.
      if (auto it = j.find("$ref"); it != j.end()) {
        if (!it->is_string()) throw ParseError{"\"$ref\" must be a path string"};
        Value::RefData ref{it->get<std::string>(), "", {}};
        if (auto c = j.find("$component"); c != j.end() && c->is_string()) ref.componentType = c->get<std::string>();
        return Value::MakeRef(std::move(ref));
      }
      Value::Members members;
      for (auto it = j.begin(); it != j.end(); ++it) members.emplace_back(it.key(), ToValue(it.value(), depth + 1));
      return Value::MakeObject(std::move(members));
    }
    // JSON null ends up here and gives a default Value.
    default: return Value();
  }
}

Vec2 ReadVec2(const Json& j, const char* key, Vec2 fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw ParseError{std::string("\"") + key + "\" must be [x, y]"};
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Two numbers are accepted as well: [5, 6] with a fallback of (1, 1, 1) gives (5, 6, 1).
Vec3 ReadVec3(const Json& j, const char* key, Vec3 fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array() || it->size() < 2 || it->size() > 3)
    throw ParseError{std::string("\"") + key + "\" must be [x, y, z]"};
  float v[3] = {fallback.x, fallback.y, fallback.z};
  for (size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_number()) throw ParseError{std::string("\"") + key + "\" must hold numbers"};
    v[i] = (*it)[i].get<float>();
  }
  return {v[0], v[1], v[2]};
}

// Missing keys keep the defaults already in out. Most wrongly typed keys throw and so reject the
// whole template, while a wrongly typed "z" or "enabled" is passed over.
void ParseNode(const Json& j, TemplateNode& out, int depth, const std::string& source) {
  if (depth > kMaxDepth) throw ParseError{"nodes nested too deeply"};
  if (!j.is_object()) throw ParseError{"a node must be an object"};
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) throw ParseError{"\"name\" must be a string"};
    out.name = it->get<std::string>();
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) throw ParseError{"\"active\" must be true or false"};
    out.active = it->get<bool>();
  }
  if (auto it = j.find("rect"); it != j.end()) {
    if (!it->is_object()) throw ParseError{"\"rect\" must be an object"};
    out.anchorMin = ReadVec2(*it, "anchorMin", out.anchorMin);
    out.anchorMax = ReadVec2(*it, "anchorMax", out.anchorMax);
    out.pivot = ReadVec2(*it, "pivot", out.pivot);
    out.anchoredPosition = ReadVec2(*it, "pos", out.anchoredPosition);
    out.sizeDelta = ReadVec2(*it, "size", out.sizeDelta);
  }
  if (auto it = j.find("z"); it != j.end() && it->is_number()) out.z = it->get<float>();
  out.rotation = ReadVec3(j, "rotation", out.rotation);
  out.scale = ReadVec3(j, "scale", out.scale);
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) throw ParseError{"\"components\" must be an array"};
    for (const auto& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw ParseError{"a component needs a \"type\" string"};
      const std::string typeName = c["type"].get<std::string>();
      TemplateComponent tc;
      tc.type = TypeRegistry::Instance().Find(typeName);
      // An unknown type costs only this component; the rest of the node still loads.
      if (!tc.type || !tc.type->create) {
        Log::Error(source + ": node \"" + out.name + "\": unknown component type \"" + typeName + "\" skipped");
        continue;
      }
      if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) tc.enabled = e->get<bool>();
      tc.fields = Value::MakeObject();
      if (auto f = c.find("fields"); f != c.end()) {
        if (!f->is_object()) throw ParseError{"\"fields\" must be an object"};
        // Fields go on counting from the node's depth, so nodes and values share one limit: fields
        // of a node at depth 10 start at 11.
        tc.fields = ToValue(*f, depth + 1);
      }
      out.components.push_back(std::move(tc));
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) throw ParseError{"\"children\" must be an array"};
    for (const auto& child : *it) {
      out.children.emplace_back();
      ParseNode(child, out.children.back(), depth + 1, source);
    }
  }
}

// Resolves template paths against the tree being built, and live references
// (from a clone) through the map of copied objects.
class BuildResolver final : public RefResolver {
 public:
  Node* root = nullptr;
  std::map<uint64_t, Node*> copies;  // original node id -> its copy

  Node* ResolveNode(const Value::RefData& ref) const override {
    // A live id inside the cloned tree is swapped for its copy; one outside it goes to the base
    // resolver.
    if (!ref.live.IsNull()) {
      auto it = copies.find(Key(ref.live));
      if (it != copies.end()) return it->second;
      return RefResolver::ResolveNode(ref);
    }
    // Paths start below the root and leave out its name: "Panel/Title" is looked up from the
    // root's child "Panel". An empty path means the root itself.
    return ref.path.empty() ? root : root->FindPath(ref.path);
  }
  // Index and generation together make the key, so a reused slot does not match an older id.
  static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
};

// A component whose fields are still to be set. The pointer leads into the description, which must
// therefore outlive the list.
struct Pending {
  Component* component;
  const Value* fields;
};

Node* Build(const TemplateNode& t, Node* parent, std::vector<Pending>& pending) {
  Node* node = Node::Create(t.name, parent);
  // Set before components are attached, so none of them sees a change of active state during the
  // build.
  node->SetActive(t.active);
  // The order matters: SetAnchors and SetPivot rewrite the size delta or anchored position to keep
  // the node in place, so the described values have to be written after them.
  node->SetAnchors(t.anchorMin, t.anchorMax);
  node->SetPivot(t.pivot);
  node->SetSizeDelta(t.sizeDelta);
  node->SetAnchoredPosition(t.anchoredPosition);
  // Depth has no setter of its own, so x and y are read back and only z changes.
  const Vec3 local = node->LocalPosition();
  node->SetLocalPosition({local.x, local.y, t.z});
  node->SetLocalEuler(t.rotation);
  node->SetLocalScale(t.scale);
  for (const auto& tc : t.components) {
    std::unique_ptr<Component> c = tc.type->create();
    Component* raw = c.get();
    if (!tc.enabled) raw->SetEnabled(false);
    // Hooks are held back, because fields and child nodes are not in place yet.
    node->AttachComponent(std::move(c), false);
    pending.push_back({raw, &tc.fields});
  }
  for (const auto& child : t.children) Build(child, node, pending);
  return node;
}

Node* BuildAndWake(const TemplateNode& t, Node* parent, BuildResolver& resolver, const std::string& source) {
  std::vector<Pending> pending;
  resolver.root = Build(t, parent, pending);
  // Applied only once the whole tree stands, so a field may refer to a node that comes later in
  // the description.
  for (const auto& p : pending)
    for (const auto& name : p.component->Type()->Apply(p.component, *p.fields, resolver))
      Log::Warning(source + ": " + p.component->Type()->name + " has no field \"" + name + "\"");
  // A loop of its own, so that no hook runs while another component in the tree still lacks its
  // fields.
  for (const auto& p : pending) {
    p.component->RunCreationHooks();
  }
  return resolver.root;
}

// Describes a live node as a template node, references kept as live ids.
void Snapshot(const Node& n, TemplateNode& out, BuildResolver& resolver, std::vector<const Node*>& order) {
  // Records originals parent first, in the order in which Build creates the copies; CollectCopies
  // pairs the two by position.
  order.push_back(&n);
  out.name = n.Name();
  out.active = n.ActiveSelf();
  out.anchorMin = n.AnchorMin();
  out.anchorMax = n.AnchorMax();
  out.pivot = n.Pivot();
  out.anchoredPosition = n.AnchoredPosition();
  out.sizeDelta = n.SizeDelta();
  out.z = n.LocalPosition().z;
  out.rotation = n.LocalEuler();
  out.scale = n.LocalScale();
  for (const auto& c : n.Components()) {
    if (c->IsDestroyed()) continue;
    const TypeInfo* type = c->Type();
    if (!type || !type->create) continue;  // code-only components are not copied
    TemplateComponent tc;
    tc.type = type;
    tc.enabled = c->Enabled();
    tc.fields = Value::MakeObject();
    // A type lists its own fields only, so inherited ones are gathered along the base chain.
    for (const TypeInfo* t = type; t; t = t->base)
      for (const auto& f : t->fields) tc.fields.Set(f.name, f.get(c.get()));
    out.components.push_back(std::move(tc));
  }
  for (size_t i = 0; i < n.ChildCount(); ++i) {
    const Node* child = n.Child(i);
    // Skipped before it enters order; otherwise the later pairs would be shifted by one.
    if (child->IsDestroyed()) continue;
    out.children.emplace_back();
    Snapshot(*child, out.children.back(), resolver, order);
  }
}

// Walks the copy in the same order as Snapshot, with at as the shared position. It has to run
// before the hooks, since a child added by one would break the pairing.
void CollectCopies(const Node* copy, const std::vector<const Node*>& order, size_t& at, BuildResolver& resolver) {
  resolver.copies[BuildResolver::Key(order[at++]->Id())] = const_cast<Node*>(copy);
  for (size_t i = 0; i < copy->ChildCount(); ++i) CollectCopies(copy->Child(i), order, at, resolver);
}

}  // namespace

std::shared_ptr<const Template> Template::Parse(std::string_view json, std::string_view sourceName) {
  auto tpl = std::make_shared<Template>();
  tpl->m_source = std::string(sourceName);
  try {
    // Malformed text throws here and is turned into a logged error and a null result below.
    const Json j = Json::parse(json.begin(), json.end());
    ParseNode(j, tpl->m_root, 0, tpl->m_source);
  } catch (const ParseError& e) {
    Log::Error("Template " + tpl->m_source + " is not valid: " + e.what);
    return nullptr;
  } catch (const std::exception& e) {
    Log::Error("Template " + tpl->m_source + " is not valid JSON: " + e.what());
    return nullptr;
  }
  return tpl;
}

Node* Template::Instantiate(Node* parent) const {
  BuildResolver resolver;
  return BuildAndWake(m_root, parent, resolver, m_source);
}

// Returns the first root component of the type or of one derived from it. The pointer leads into
// the template and is valid only as long as the template lives.
const Value* Template::FindRootComponentFields(std::string_view typeName) const {
  const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
  if (!wanted) return nullptr;
  for (const auto& c : m_root.components)
    if (c.type->IsA(wanted)) return &c.fields;
  return nullptr;
}

Node* Node::Clone(Node* parent) const {
  // Two passes: build the copy without fields, map originals to copies, then
  // set the fields so that references inside the tree land on the copy.
  TemplateNode description;
  BuildResolver resolver;
  std::vector<const Node*> order;
  // The description is complete before the first copy is made, so cloning under a parent inside
  // this same tree does not copy the copy.
  Snapshot(*this, description, resolver, order);

  std::vector<Pending> pending;
  Node* copy = Build(description, parent, pending);
  size_t at = 0;
  CollectCopies(copy, order, at, resolver);
  resolver.root = copy;
  // The result is not checked for unknown names, because the names were read from the same types.
  for (const auto& p : pending) p.component->Type()->Apply(p.component, *p.fields, resolver);
  for (const auto& p : pending) p.component->RunCreationHooks();
  return copy;
}

}  // namespace engine
