#include "game/level/LevelPictures.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"
#include "game/assets/AssetBundleManager.h"
#include "game/level/LevelTemplates.h"

namespace game {
namespace {

struct Prepared {
  int levelIndex = -1;
  std::unique_ptr<engine::PictureDecoder> decoder;
  std::unique_ptr<engine::PictureDecoder> windows;  // shared by every level, kept
};

Prepared& Current() {
  static Prepared prepared;
  return prepared;
}

// The open bundle of that name; nullptr while it is not open (or could not be).
const engine::Bundle* OpenBundle(AssetBundleNames bundle) {
  const LoadedAssetBundle* loaded = nullptr;
  if (!AssetBundleManager::Instance() || !AssetBundleManager::Instance()->GetLoadedAssetBundle(bundle, loaded))
    return nullptr;
  return loaded->m_AssetBundle.get();
}

bool BundleHas(AssetBundleNames bundle, engine::AssetType type, const std::string& name) {
  const engine::Bundle* open = OpenBundle(bundle);
  return open && open->Contains(type, name);
}

void CollectStrings(const engine::Value& value, std::set<std::string>& out) {
  if (value.IsString() && !value.AsString().empty()) out.insert(value.AsString());
  for (const engine::Value& item : value.Items()) CollectStrings(item, out);
  for (const auto& [key, member] : value.ObjectMembers()) CollectStrings(member, out);
}

void CollectStrings(const engine::TemplateNode& node, std::set<std::string>& out) {
  for (const engine::TemplateComponent& component : node.components) CollectStrings(component.fields, out);
  for (const engine::TemplateNode& child : node.children) CollectStrings(child, out);
}

}  // namespace

std::vector<std::string> LevelPictures::PictureNames(const engine::Template& levelTemplate) {
  std::set<std::string> texts;
  CollectStrings(levelTemplate.Root(), texts);
  // Pop-ups the level names bring their own pictures.
  std::set<std::string> popTexts;
  for (const std::string& text : texts) {
    if (!BundleHas(AssetBundleNames::prefabs, engine::AssetType::Template, text)) continue;
    if (auto pop = AssetBundleManager::Instance()->LoadAsset<engine::Template>(AssetBundleNames::prefabs, text))
      CollectStrings(pop->Root(), popTexts);
  }
  texts.merge(popTexts);
  std::vector<std::string> names;
  for (const std::string& text : texts)
    if (BundleHas(AssetBundleNames::textures, engine::AssetType::Sprite, text)) names.push_back(text);
  return names;
}

namespace {

std::vector<std::shared_ptr<engine::Sprite>> LoadPictures(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const std::string& name : names)
    if (auto sprite = AssetBundleManager::Instance()->LoadAsset<engine::Sprite>(AssetBundleNames::textures, name))
      sprites.push_back(std::move(sprite));
  return sprites;
}

// A hint's picture ("L10H2") shows only when the player asks for hints.
bool IsHintPicture(std::string_view rest) {
  return rest.size() > 1 && rest[0] == 'H' &&
         std::all_of(rest.begin() + 1, rest.end(), [](char c) { return std::isdigit(uint8_t(c)); });
}

// Pictures named after the level ("L10PhoneBody"), also those only its code
// shows (a pop-up it opens by name, a picture it swaps in); not its hints.
std::vector<std::string> PicturesNamedAfter(const std::string& levelName) {
  const engine::Bundle* textures = OpenBundle(AssetBundleNames::textures);
  if (!textures) return {};
  std::vector<std::string> names;
  for (std::string& name : textures->Names(engine::AssetType::Sprite))
    if (name.size() > levelName.size() && name.starts_with(levelName) &&
        !std::isdigit(uint8_t(name[levelName.size()])) &&
        !IsHintPicture(std::string_view(name).substr(levelName.size())))
      names.push_back(std::move(name));
  return names;
}

}  // namespace

// The windows a level opens later (bag, result, hint, pause, settings).
std::vector<std::string> LevelPictures::WindowPictureNames() {
  const engine::Bundle* prefabs = OpenBundle(AssetBundleNames::prefabs);
  if (!prefabs) return {};
  std::set<std::string> names;
  for (const std::string& name : prefabs->Names(engine::AssetType::Template)) {
    if (name != "UIRoot" && !name.starts_with("Window_")) continue;
    if (auto window = AssetBundleManager::Instance()->LoadAsset<engine::Template>(AssetBundleNames::prefabs, name))
      for (std::string& picture : LevelPictures::PictureNames(*window)) names.insert(std::move(picture));
  }
  return {names.begin(), names.end()};
}

namespace {

// The pictures the level's template names and those named after the level.
std::vector<std::string> PictureNamesOf(const engine::Template& levelTemplate, int levelIndex) {
  std::vector<std::string> names = LevelPictures::PictureNames(levelTemplate);
  std::vector<std::string> named = PicturesNamedAfter(LevelTemplateName(levelIndex));
  names.insert(names.end(), named.begin(), named.end());
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace

std::vector<std::string> LevelPictures::PictureNamesOf(int levelIndex) {
  const auto levelTemplate = LoadLevelTemplate(levelIndex);
  return levelTemplate ? game::PictureNamesOf(*levelTemplate, levelIndex) : std::vector<std::string>{};
}

void LevelPictures::Prepare(int levelIndex) {
  Prepared& current = Current();
  if (!current.windows) current.windows = std::make_unique<engine::PictureDecoder>(LoadPictures(WindowPictureNames()));
  if (current.levelIndex == levelIndex && current.decoder) return;
  const auto levelTemplate = LoadLevelTemplate(levelIndex);
  if (!levelTemplate) return;
  // The last level's decoding stops first: its workers would hold the cores
  // (and the next destructor's join the main thread) for pictures no longer due.
  if (current.decoder) current.decoder->Cancel();
  std::vector<std::shared_ptr<engine::Sprite>> sprites = LoadPictures(game::PictureNamesOf(*levelTemplate, levelIndex));
  // The new decoder takes its pictures before the old one lets its go, so
  // pictures both levels share are neither released nor decoded twice.
  auto decoder = std::make_unique<engine::PictureDecoder>(std::move(sprites));
  current.decoder = std::move(decoder);
  current.levelIndex = levelIndex;
}

void LevelPictures::Release() { Current() = Prepared{}; }

}  // namespace game
