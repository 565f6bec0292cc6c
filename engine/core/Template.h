#pragma once
// Templates are JSON node trees (see docs/templates.md). Parsing validates
// them against the registered component types; a bad template logs one line
// and yields nullptr.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

class Node;
struct TypeInfo;

struct TemplateComponent {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  Value fields;  // object of field name -> value
};

struct TemplateNode {
  std::string name;
  bool active = true;
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{}, sizeDelta{100, 100};
  float z = 0;
  Vec3 rotation{}, scale{1, 1, 1};
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

class Template {
 public:
  // Parses template JSON; sourceName goes into the log line on failure.
  static std::shared_ptr<const Template> Parse(std::string_view json, std::string_view sourceName);
  // The parsed tree (components of unknown types are left out, logged at parse).
  const TemplateNode& Root() const { return m_root; }
  const std::string& SourceName() const { return m_source; }

  // Builds the tree under parent (nullptr: a world root). Fields are set and
  // references resolved before any Awake runs; Awake runs for every component,
  // then OnEnable for those that are live.
  Node* Instantiate(Node* parent) const;

  // The field values of the root's first component that is or derives from
  // typeName, without creating anything; nullptr when there is none.
  const Value* FindRootComponentFields(std::string_view typeName) const;

 private:
  TemplateNode m_root;
  std::string m_source;
};

}  // namespace engine
