/*
 * Holds type descriptions by name and answers questions about them along the chain of bases. The
 * catalog is filled from the engine registry or from JSON, both through Add; the queries then
 * climb from a type to its base by name. A base missing from the catalog ends the climb without an
 * error, and bases may be added after the types that name them.
 */
#include "tools/pack/TypeCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace pack {

TypeCatalog TypeCatalog::FromRegistry() {
  TypeCatalog catalog;
  for (const engine::TypeInfo* info : engine::TypeRegistry::Instance().All()) {
    CatalogType type{info->name, info->base ? info->base->name : "", {}, {}, {}};
    for (const auto& f : info->fields) {
      type.fields.insert(f.name);
      // Required names are in fields too, as CatalogType promises; AddJson does the same below.
      if (f.required) type.required.insert(f.name);
    }
    for (const auto& h : info->handlers) type.handlers.insert(h.name);
    catalog.Add(std::move(type));
  }
  return catalog;
}

bool TypeCatalog::AddJson(std::string_view json, std::string& error) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which fails
  // the is_object test.
  const auto j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  const auto types = j.is_object() ? j.find("types") : j.end();
  if (!j.is_object() || types == j.end() || !types->is_array()) {
    error = "not {\"types\":[...]}";
    return false;
  }
  // Types are added one at a time, so those before a malformed one stay in the catalog when this
  // returns false.
  for (const auto& t : *types) {
    if (!t.is_object() || !t.contains("name") || !t["name"].is_string()) {
      error = "a type without a \"name\"";
      return false;
    }
    CatalogType type{t["name"].get<std::string>(), t.value("base", std::string()), {}, {}, {}};
    for (const char* list : {"fields", "handlers", "required"}) {
      if (!t.contains(list)) continue;
      if (!t[list].is_array()) {
        error = "\"" + std::string(list) + "\" of " + type.name + " is not a list";
        return false;
      }
      for (const auto& n : t[list]) {
        if (!n.is_string()) {
          error = "\"" + std::string(list) + "\" of " + type.name + " holds a non-text name";
          return false;
        }
        const std::string name = n.get<std::string>();
        // The first letter tells the three lists apart: 'h' for handlers, 'r' for required,
        // otherwise fields. A new list needs a first letter of its own.
        if (list[0] == 'h') {
          type.handlers.insert(name);
          continue;
        }
        type.fields.insert(name);
        if (list[0] == 'r') type.required.insert(name);
      }
    }
    Add(std::move(type));
  }
  return true;
}

void TypeCatalog::Add(CatalogType type) {
  // The name is copied because the entry must keep its own after the key is moved into the map. A
  // later type of the same name replaces the earlier one.
  std::string name = type.name;
  m_types[std::move(name)] = std::move(type);
}

const CatalogType* TypeCatalog::Find(std::string_view name) const {
  auto it = m_types.find(name);
  return it == m_types.end() ? nullptr : &it->second;
}

bool TypeCatalog::IsA(std::string_view type, std::string_view base) const {
  // The depth cap guards against a cycle in a hand-written list.
  for (int depth = 0; depth < 64; ++depth) {
    // Compared before the lookup, so a type is itself even when the catalog lacks it. For "Image"
    // with base "Graphic", the second round matches "Graphic".
    if (type == base) return true;
    const CatalogType* t = Find(type);
    if (!t || t->base.empty()) return false;
    type = t->base;
  }
  return false;
}

bool TypeCatalog::HasField(std::string_view type, std::string_view field) const {
  for (int depth = 0; depth < 64; ++depth) {
    const CatalogType* t = Find(type);
    if (!t) return false;
    if (t->fields.contains(field)) return true;
    // The view now points into the map entry, which stays put because the query changes nothing.
    type = t->base;
  }
  return false;
}

bool TypeCatalog::HasHandler(std::string_view type, std::string_view handler) const {
  for (int depth = 0; depth < 64; ++depth) {
    const CatalogType* t = Find(type);
    if (!t) return false;
    if (t->handlers.contains(handler)) return true;
    type = t->base;
  }
  return false;
}

std::set<std::string, std::less<>> TypeCatalog::RequiredFields(std::string_view type) const {
  std::set<std::string, std::less<>> required;
  for (int depth = 0; depth < 64; ++depth) {
    const CatalogType* t = Find(type);
    if (!t) break;
    // Collects from the whole chain; a derived type cannot lift a requirement of its base.
    required.insert(t->required.begin(), t->required.end());
    type = t->base;
  }
  return required;
}

bool TypeCatalog::AnyHasHandler(std::string_view base, std::string_view handler) const {
  for (const auto& [name, type] : m_types)
    if (IsA(name, base) && HasHandler(name, handler)) return true;
  return false;
}

}  // namespace pack
