#pragma once
// Level templates as the windows see them: "L" + the level index in bundle
// prefabs, and the values a level script authors there, read without making
// the level.
#include <memory>
#include <string>

namespace engine {
class Template;
}

namespace game {

// "L0" ... "L25".
std::string LevelTemplateName(int levelIndex);
// The template of level levelIndex, or nullptr when the bundle has none.
std::shared_ptr<const engine::Template> LoadLevelTemplate(int levelIndex);
// The m_LevelName authored on that template's level script; empty when there is no such template.
std::string LevelNameOf(int levelIndex);

}  // namespace game
