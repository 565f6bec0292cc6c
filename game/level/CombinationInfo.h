#pragma once
// One combination rule of a level, authored in the level template: when the
// last of the ingredients enters the bag, the flagged ones leave it and the
// product enters.
#include <string>
#include <vector>

namespace engine {
struct TypeInfo;
}

namespace game {

struct CombinationInfo {
  static const engine::TypeInfo& RecordType();

  std::vector<std::string> m_ItemName;  // the ingredients; all must be in the bag at once
  std::vector<bool> m_Destroy;          // per ingredient: removed when the rule fires (missing = kept)
  std::string m_CombinationItemName;    // the product

  bool Destroys(size_t ingredient) const { return ingredient < m_Destroy.size() && m_Destroy[ingredient]; }
};

}  // namespace game
