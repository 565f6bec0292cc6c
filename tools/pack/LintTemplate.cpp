/*
 * Checks one template's JSON tree. Flatten turns the tree into a list of nodes and ends the run at
 * the first malformed part; the nodes are then indexed by path, the level script is looked for on
 * the root, and the component, operation-area and level checks follow. That order matters:
 * references resolve through the path index, and the later checks use the step count and level
 * name taken from the script. Components keep pointers into the source's JSON, so the source must
 * outlive the linter.
 */
#include <map>

#include "tools/pack/Lint.h"
#include "tools/pack/LintRules.h"

namespace pack {

namespace {

struct ComponentInfo {
  std::string type;
  const JsonValue* fields = nullptr;  // object, or nullptr
  int line = 0;
};

struct NodeInfo {
  std::string path;  // "" for the root, "A/B" below it
  // Index into m_nodes, -1 for the root. A parent is added before its children, so this is smaller
  // than the node's own index.
  int parent = -1;
  int line = 0;
  std::vector<ComponentInfo> components;
};

class TemplateLinter {
 public:
  // Dereferences content.catalog at once, so unlike the tables it must not be null.
  TemplateLinter(const TemplateSource& source, const ContentIndex& content, Diagnostics& diagnostics)
      : m_source(source), m_content(content), m_diagnostics(diagnostics), m_catalog(*content.catalog) {}

  void Run() {
    if (!Flatten(m_source.root, -1, "")) return;
    // emplace keeps the first of two nodes with the same path, so a reference to a repeated path
    // finds the earlier one. A nameless child of the root has the path "" too and loses to the
    // root.
    for (size_t i = 0; i < m_nodes.size(); ++i) m_byPath.emplace(m_nodes[i].path, i);
    FindLevelScript();
    for (size_t i = 0; i < m_nodes.size(); ++i)
      for (const auto& c : m_nodes[i].components) LintComponent(i, c);
    LintOperationAreas();
    if (m_isLevel) LintLevelContent();
  }

 private:
  void Error(int line, std::string message) { m_diagnostics.Error(m_source.file, line, std::move(message)); }
  bool TypesKnown() const { return !m_catalog.Empty(); }
  bool IsType(const std::string& type, std::string_view base) const {
    return type == base || m_catalog.IsA(type, base);
  }
  std::string NodeLabel(size_t node) const {
    return m_nodes[node].path.empty() ? "the root node" : "node \"" + m_nodes[node].path + "\"";
  }

  // Adds the node, then its children depth first, so m_nodes follows the file and the root has
  // index 0. False means that the shape is broken and has been reported; each caller passes it up
  // until Run gives up.
  bool Flatten(const JsonValue& json, int parent, std::string path) {
    if (!json.IsObject()) {
      Error(json.line, "a node must be an object");
      return false;
    }
    // An index rather than a reference, since the recursion below grows m_nodes and may move its
    // elements. The children store it as their parent.
    const size_t index = m_nodes.size();
    m_nodes.push_back({path, parent, json.line, {}});
    if (const JsonValue* components = json.Find("components")) {
      if (!components->IsArray()) return Error(components->line, "\"components\" must be a list"), false;
      for (const JsonValue& c : components->items) {
        const JsonValue* type = c.IsObject() ? c.Find("type") : nullptr;
        if (!type || !type->IsString()) return Error(c.line, "a component needs a \"type\" text"), false;
        const JsonValue* fields = c.Find("fields");
        if (fields && !fields->IsObject()) return Error(fields->line, "\"fields\" must be an object"), false;
        m_nodes[index].components.push_back({type->text, fields, c.line});
      }
    }
    if (const JsonValue* children = json.Find("children")) {
      if (!children->IsArray()) return Error(children->line, "\"children\" must be a list"), false;
      for (const JsonValue& child : children->items) {
        const JsonValue* name = child.IsObject() ? child.Find("name") : nullptr;
        const std::string childName = name && name->IsString() ? name->text : "";
        if (!Flatten(child, static_cast<int>(index), path.empty() ? childName : path + "/" + childName)) return false;
      }
    }
    return true;
  }

  // Takes the first root component that has an m_StepMax field or is a LevelBase. The field alone
  // is enough, so the script can be found with an empty catalog. Templates that are no levels are
  // searched too, because the operation-area checks use the script as well.
  void FindLevelScript() {
    // A level is named L followed by digits only: "L7" is one, "L" is too short, and "L7b" has a
    // character that the search finds.
    m_isLevel = m_source.name.size() > 1 && m_source.name[0] == 'L' &&
                m_source.name.find_first_not_of("0123456789", 1) == std::string::npos;
    for (const auto& c : m_nodes[0].components) {
      const JsonValue* stepMax = c.fields ? c.fields->Find(names::kStepMax) : nullptr;
      if (!stepMax && !IsType(c.type, names::kLevelBase)) continue;
      m_levelScript = &c;
      if (stepMax && stepMax->IsNumber()) m_stepMax = static_cast<int>(stepMax->number);
      if (const JsonValue* n = c.fields ? c.fields->Find(names::kLevelName) : nullptr; n && n->IsString())
        m_levelName = n->text;
      break;
    }
    if (m_isLevel && !m_levelScript)
      Error(m_nodes[0].line, "level template " + m_source.name + " has no level script on its root node");
  }

  void LintComponent(size_t node, const ComponentInfo& c) {
    if (TypesKnown() && !m_catalog.Find(c.type)) {
      Error(c.line, "unknown component type \"" + c.type + "\" on " + NodeLabel(node));
      return;
    }
    if (TypesKnown()) LintRequiredFields(node, c);
    if (!c.fields) return;
    for (const auto& [field, value] : c.fields->members) {
      if (TypesKnown() && !m_catalog.HasField(c.type, field)) {
        Error(value.line, c.type + " has no field \"" + field + "\"");
        continue;
      }
      LintValue(node, field, value);
    }
  }

  // A script uses its required references without a guard: each must be set.
  void LintRequiredFields(size_t node, const ComponentInfo& c) {
    for (const std::string& field : m_catalog.RequiredFields(c.type)) {
      const JsonValue* value = c.fields ? c.fields->Find(field) : nullptr;
      // A JSON null counts as unset, just like a field that is not there; an empty text does not.
      if (!value || value->kind == JsonValue::Kind::Null)
        Error(c.line, c.type + " on " + NodeLabel(node) + " leaves its scene field \"" + field + "\" unset");
    }
  }

  // Walks down to the texts. List items keep the field's name, so each entry of m_PoseSprites is
  // checked as a sprite; members of a record are judged by their own names. An object with "$ref"
  // is a node reference and is not walked further.
  void LintValue(size_t node, const std::string& field, const JsonValue& value) {
    if (value.IsArray()) {
      for (const JsonValue& item : value.items) LintValue(node, field, item);
      return;
    }
    if (value.IsObject()) {
      if (const JsonValue* ref = value.Find("$ref")) return LintNodeRef(field, value, *ref);
      for (const auto& [member, inner] : value.members) LintValue(node, member, inner);  // a record
      return;
    }
    if (!value.IsString()) return;
    const RefKind kind = FieldRefKind(field);
    if (kind == RefKind::None || value.text.empty()) return;
    if (kind == RefKind::Handler) return LintHandler(node, field, value);
    if (!Exists(kind, value.text))
      Error(value.line,
            std::string(field) + " names missing " + std::string(RefKindName(kind)) + " \"" + value.text + "\"");
  }

  // An absent table answers false for every name, so without a language table each text id in use
  // is reported. Handlers depend on the node and go through LintHandler instead.
  bool Exists(RefKind kind, const std::string& name) const {
    switch (kind) {
      case RefKind::Sprite: return m_content.sprites.contains(name);
      case RefKind::Sound: return m_content.sounds.contains(name);
      case RefKind::Template: return m_content.templates.contains(name);
      case RefKind::TextId: return m_content.language && m_content.language->Find(name);
      case RefKind::Item: return m_content.items && m_content.items->Find(name);
      case RefKind::Handler:
      case RefKind::None: break;
    }
    return true;
  }

  // The path is counted from the template's root, and "" is the root itself. "$component" is
  // optional: if it is a text, the node must hold a component of that type or, by the catalog, one
  // derived from it.
  void LintNodeRef(const std::string& field, const JsonValue& refObject, const JsonValue& path) {
    if (!path.IsString()) return Error(path.line, field + ": \"$ref\" must be a path text");
    auto it = m_byPath.find(path.text);
    if (it == m_byPath.end()) return Error(path.line, field + " refers to missing node \"" + path.text + "\"");
    const JsonValue* component = refObject.Find("$component");
    if (!component || !component->IsString()) return;
    for (const auto& c : m_nodes[it->second].components)
      if (IsType(c.type, component->text)) return;
    Error(component->line, field + " refers to a " + component->text + " that " + NodeLabel(it->second) + " lacks");
  }

  // A button's handler is looked up on its own node and then upwards.
  void LintHandler(size_t node, const std::string& field, const JsonValue& value) {
    if (!TypesKnown()) return;
    // A signed index, because the walk ends at the root's parent, -1.
    for (int n = static_cast<int>(node); n >= 0; n = m_nodes[n].parent)
      for (const auto& c : m_nodes[n].components)
        if (m_catalog.HasHandler(c.type, value.text)) return;
    Error(value.line,
          field + " names handler \"" + value.text + "\" that no component on " + NodeLabel(node) + " or above has");
  }

  void LintOperationAreas() {
    std::vector<std::pair<size_t, const ComponentInfo*>> areas;
    for (size_t i = 0; i < m_nodes.size(); ++i)
      for (const auto& c : m_nodes[i].components)
        if (IsType(c.type, names::kOperationArea)) areas.emplace_back(i, &c);
    // Graphics made touchable by some area can be hit later even if they start untouchable.
    std::set<std::string> madeTouchable;
    for (const auto& [node, area] : areas)
      if (const JsonValue* list = area->fields ? area->fields->Find(names::kMadeTouchable) : nullptr)
        for (const JsonValue& ref : list->items)
          if (const JsonValue* path = ref.IsObject() ? ref.Find("$ref") : nullptr; path && path->IsString())
            madeTouchable.insert(path->text);
    // So can the graphics the level script itself refers to: scripts switch
    // touchability on at a moment of their own (a window tappable from 5 s on).
    if (m_levelScript && m_levelScript->fields)
      for (const auto& [field, value] : m_levelScript->fields->members) CollectGraphicRefs(value, madeTouchable);

    std::set<size_t> areaNodes;
    for (const auto& [node, area] : areas) areaNodes.insert(node);
    for (const auto& [node, area] : areas) {
      for (int up = m_nodes[node].parent; up >= 0; up = m_nodes[up].parent)
        if (areaNodes.contains(up)) {
          Error(area->line,
                "operation area on " + NodeLabel(node) + " is nested inside the operation area on " + NodeLabel(up));
          // Only the nearest enclosing area is reported, so areas on three nodes nested in each
          // other give two errors.
          break;
        }
      if (!CanBeHit(node) && !madeTouchable.contains(m_nodes[node].path))
        Error(area->line, "operation area on " + NodeLabel(node) + " has no graphic that could ever be hit");
      LintAreaFields(*area);
    }
  }

  static void CollectGraphicRefs(const JsonValue& value, std::set<std::string>& paths) {
    if (value.IsArray())
      for (const JsonValue& item : value.items) CollectGraphicRefs(item, paths);
    if (!value.IsObject() || !value.Find("$component")) return;
    if (const JsonValue* path = value.Find("$ref"); path && path->IsString()) paths.insert(path->text);
  }

  // One graphic that can be hit is enough. A missing m_RaycastTarget, or one that is not a
  // boolean, counts as true; only an explicit false rules a graphic out.
  bool CanBeHit(size_t node) const {
    for (const auto& c : m_nodes[node].components) {
      // With no catalog to tell which types are graphics, the names Image and Text stand in for
      // the family.
      const bool graphic =
          TypesKnown() ? m_catalog.IsA(c.type, names::kGraphic) : (c.type == "Image" || c.type == "Text");
      if (!graphic) continue;
      const JsonValue* flag = c.fields ? c.fields->Find(names::kHitTestFlag) : nullptr;
      if (!flag || flag->kind != JsonValue::Kind::Bool || flag->boolean) return true;
    }
    return false;
  }

  void LintAreaFields(const ComponentInfo& area) {
    if (!area.fields) return;
    if (const JsonValue* step = area.fields->Find(names::kStep); step && step->IsNumber()) {
      const int n = static_cast<int>(step->number);
      // With m_StepMax 3 the steps are 0, 1 and 2: 3 and -2 are reported, -1 passes. The cast
      // above drops fractions, so 2.5 counts as step 2.
      if (n != -1 && (n < 0 || n >= m_stepMax))
        Error(step->line, "step " + std::to_string(n) + " is outside the level's " + std::to_string(m_stepMax) +
                              " steps (0 to " + std::to_string(m_stepMax - 1) + ", or -1 for none)");
    }
    const JsonValue* op = area.fields->Find(names::kOperationName);
    if (!op || !op->IsString() || op->text.empty() || !TypesKnown()) return;
    // A template with a level script must find the operation on that script's own type; if the
    // catalog does not know the type, LintComponent has already reported it. Without a script it
    // is enough that some level script publishes the operation.
    if (m_levelScript) {
      if (m_catalog.Find(m_levelScript->type) && !m_catalog.HasHandler(m_levelScript->type, op->text))
        Error(op->line, "operation \"" + op->text + "\" is not published by level script " + m_levelScript->type);
    } else if (!m_catalog.AnyHasHandler(names::kLevelBase, op->text)) {
      Error(op->line, "operation \"" + op->text + "\" is published by no level script");
    }
  }

  // The texts and pictures that the windows derive from the level name.
  void LintLevelContent() {
    if (!m_levelScript) return;
    const int line = m_levelScript->line;
    if (m_levelName.empty()) return Error(line, "level script has no " + std::string(names::kLevelName));
    auto need = [&](RefKind kind, const std::string& name, const char* what) {
      if (!Exists(kind, name))
        Error(line, std::string(what) + " needs " + std::string(RefKindName(kind)) + " \"" + name + "\"");
    };
    // A level name of "L7" with 2 steps needs the texts L7Target, L7H0, L7H1 and L7A0 to L7A2, and
    // a sprite for each hint and achievement under the same name as its text.
    need(RefKind::TextId, m_levelName + "Target", "the level goal");
    for (int n = 0; n < m_stepMax; ++n) {
      need(RefKind::TextId, m_levelName + "H" + std::to_string(n), "the hint of a step");
      need(RefKind::Sprite, m_levelName + "H" + std::to_string(n), "the hint of a step");
    }
    for (int n = 0; n < names::kAchievementCount; ++n) {
      need(RefKind::TextId, m_levelName + "A" + std::to_string(n), "an achievement");
      need(RefKind::Sprite, m_levelName + "A" + std::to_string(n), "an achievement");
    }
  }

  const TemplateSource& m_source;
  const ContentIndex& m_content;
  Diagnostics& m_diagnostics;
  const TypeCatalog& m_catalog;
  std::vector<NodeInfo> m_nodes;
  std::map<std::string, size_t, std::less<>> m_byPath;
  bool m_isLevel = false;
  const ComponentInfo* m_levelScript = nullptr;
  int m_stepMax = 0;
  std::string m_levelName;
};

}  // namespace

void LintTemplate(const TemplateSource& source, const ContentIndex& content, Diagnostics& diagnostics) {
  TemplateLinter(source, content, diagnostics).Run();
}

}  // namespace pack
