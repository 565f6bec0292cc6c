#include "game/assets/EngineAssetSources.h"

#include "engine/render/SpriteProvider.h"
#include "engine/ui/Fonts.h"
#include "game/assets/AssetBundleManager.h"

namespace game {

namespace {

// Quiet look-ups: a template image without a picture is the template's concern,
// reported by the content linter rather than at every draw.
template <class T>
AssetPtr<T> FindInBundle(AssetBundleNames bundle, std::string_view name) {
  const LoadedAssetBundle* loaded = nullptr;
  if (!AssetBundleManager::Instance()->GetLoadedAssetBundle(bundle, loaded) || !loaded->m_AssetBundle) return nullptr;
  return AssetBundleManager::Instance()->LoadAsset<T>(bundle, name);
}

}  // namespace

void ConnectEngineToBundles() {
  engine::SpriteProvider::Set([](std::string_view name) -> std::shared_ptr<engine::Sprite> {
    auto sprite = FindInBundle<engine::Sprite>(AssetBundleNames::textures, name);
    return std::const_pointer_cast<engine::Sprite>(sprite);
  });
  // Each bundled face is a single face cut to the game's texts; a face the
  // bundle lacks keeps its system file. A face is read from the bundle when a
  // text first needs it, so the boot reads only the language in use.
  const LoadedAssetBundle* others = nullptr;
  if (!AssetBundleManager::Instance()->GetLoadedAssetBundle(AssetBundleNames::others, others) || !others->m_AssetBundle)
    return;
  for (const std::string& face : engine::Fonts::FaceNames()) {
    if (!others->m_AssetBundle->Contains(engine::AssetType::Font, face)) continue;
    engine::Fonts::SetSource(face, [bundle = others->m_AssetBundle, face]() -> engine::Fonts::Bytes {
      auto font = bundle->LoadFont(face);
      return font ? std::make_shared<const std::vector<uint8_t>>(font->bytes) : nullptr;
    });
  }
}

}  // namespace game
