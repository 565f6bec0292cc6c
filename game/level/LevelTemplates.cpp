/*
 * Builds the template name from the index (7 gives "L7") and reads authored values straight from
 * the loaded template, without instantiating a node.
 */
#include "game/level/LevelTemplates.h"

#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "game/assets/AssetBundleManager.h"

namespace game {

std::string LevelTemplateName(int levelIndex) { return "L" + std::to_string(levelIndex); }

std::shared_ptr<const engine::Template> LoadLevelTemplate(int levelIndex) {
  return AssetBundleManager::Instance()->LoadAsset<engine::Template>(AssetBundleNames::prefabs,
                                                                     LevelTemplateName(levelIndex));
}

std::string LevelNameOf(int levelIndex) {
  const auto levelTemplate = LoadLevelTemplate(levelIndex);
  // Any failed lookup gives an empty name. levelTemplate must stay alive to the end, since fields
  // and name point to data reached through it.
  const engine::Value* fields = levelTemplate ? levelTemplate->FindRootComponentFields("LevelBase") : nullptr;
  const engine::Value* name = fields ? fields->Find("m_LevelName") : nullptr;
  return name ? name->AsString() : std::string();
}

}  // namespace game
