#pragma once
// The component and record types the linter checks templates against: names,
// bases, field names and handler names. It comes from the engine's type
// registry of this process, or from a JSON list (a dump of the game's
// registry, or test fixtures):
//   {"types":[{"name":"Image","base":"Graphic","fields":["m_Sprite"],"handlers":[]}]}
// A type may list "required" fields: references every template must set.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace pack {

struct CatalogType {
  std::string name;
  std::string base;  // empty: none
  std::set<std::string, std::less<>> fields;
  std::set<std::string, std::less<>> handlers;
  std::set<std::string, std::less<>> required;  // fields every template must set (also in fields)
};

class TypeCatalog {
 public:
  static TypeCatalog FromRegistry();
  // Adds the types of a JSON list; false with a reason when it is malformed.
  bool AddJson(std::string_view json, std::string& error);
  void Add(CatalogType type);

  bool Empty() const { return m_types.empty(); }
  const CatalogType* Find(std::string_view name) const;
  bool IsA(std::string_view type, std::string_view base) const;
  bool HasField(std::string_view type, std::string_view field) const;      // searches bases
  bool HasHandler(std::string_view type, std::string_view handler) const;  // searches bases
  // The fields a template of the type must set, its bases' included.
  std::set<std::string, std::less<>> RequiredFields(std::string_view type) const;
  // Whether any type that is or derives from base has the handler.
  bool AnyHasHandler(std::string_view base, std::string_view handler) const;

 private:
  std::map<std::string, CatalogType, std::less<>> m_types;
};

}  // namespace pack
