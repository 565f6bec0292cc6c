#pragma once
// Opens the game's bundles on the engine's background loader at start-up,
// records which have finished, and hands out assets by bundle and name.
// A component singleton on the boot node.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/assets/AssetBundleNames.h"
#include "game/assets/LoadOperations.h"

namespace game {

// One opened bundle; the handle is empty when its file was missing or damaged.
class LoadedAssetBundle {
 public:
  explicit LoadedAssetBundle(std::shared_ptr<engine::Bundle> bundle) : m_AssetBundle(std::move(bundle)) {}
  const std::shared_ptr<engine::Bundle> m_AssetBundle;
};

class AssetBundleManager : public engine::Component {
 public:
  static constexpr const char* AssetBundlesFodlerName = "AssetBundles";

  static AssetBundleManager* Instance();
  // The bundle folder's name for the running platform, or nullptr.
  static const char* GetPlatformName();

  // True while at least one bundle is still opening.
  bool IsLoadAseetBundle() const { return !m_AssetBundleRequests.empty(); }
  // True while the loader thread is still reading a requested bundle (the
  // request is not done yet).
  bool IsReadingBundle() const;
  // Builds the bundle folder and reads the manifest.
  void Init();
  // The pending request, or nullptr when the bundle is already open.
  std::shared_ptr<engine::BundleRequest> LoadAssetBundleAsync(AssetBundleNames assetBundleName);
  void LoadAssetBundle(AssetBundleNames assetBundleName);
  bool GetLoadedAssetBundle(AssetBundleNames assetBundleName, const LoadedAssetBundle*& loadedAssetBundle) const;

  // T: engine::TextAsset, engine::Template, engine::Sprite, engine::AudioClip, engine::FontAsset.
  template <class T>
  AssetPtr<T> LoadAsset(AssetBundleNames assetBundleName, std::string_view assetName);
  template <class T>
  std::shared_ptr<LoadAssetOperationBase<T>> LoadAssetAsync(AssetBundleNames assetBundleName,
                                                            std::string_view assetName,
                                                            LoadFinishCallBack<T> callBack = {});
  template <class T>
  std::optional<std::vector<AssetPtr<T>>> LoadAllAsset(AssetBundleNames assetBundleName);

  void LoadLevel(AssetBundleNames assetBundleName, const std::string& levelName, LoadSceneMode mode);
  std::shared_ptr<LoadOperationBase> LoadLevelAsync(AssetBundleNames assetBundleName, const std::string& levelName,
                                                    LoadSceneMode mode, std::function<void()> callBack = {});

  const std::string& LoadingAssetPath() const { return m_LoadingAssetPath; }
  const std::optional<engine::BundleManifest>& Manifest() const { return m_Manifest; }

  // Moves requests that have finished to the open bundles.
  void Update() override;

 private:
  std::string BundleFile(AssetBundleNames assetBundleName) const;
  static void LogNoAsset(std::string_view assetName, AssetBundleNames assetBundleName);

  std::string m_LoadingAssetPath;
  std::optional<engine::BundleManifest> m_Manifest;
  std::map<AssetBundleNames, LoadedAssetBundle> m_LoadedAssetBundles;
  std::map<AssetBundleNames, std::shared_ptr<engine::BundleRequest>> m_AssetBundleRequests;
};

template <class T>
AssetPtr<T> AssetBundleManager::LoadAsset(AssetBundleNames assetBundleName, std::string_view assetName) {
  const LoadedAssetBundle* loaded = nullptr;
  if (!GetLoadedAssetBundle(assetBundleName, loaded)) {
    LogNoAsset(assetName, assetBundleName);
    return nullptr;
  }
  return loaded->m_AssetBundle ? loaded->m_AssetBundle->Load<T>(assetName) : nullptr;
}

template <class T>
std::shared_ptr<LoadAssetOperationBase<T>> AssetBundleManager::LoadAssetAsync(AssetBundleNames assetBundleName,
                                                                              std::string_view assetName,
                                                                              LoadFinishCallBack<T> callBack) {
  const LoadedAssetBundle* loaded = nullptr;
  if (!GetLoadedAssetBundle(assetBundleName, loaded) || !loaded->m_AssetBundle) return nullptr;
  auto request = std::make_shared<AssetLoadRequest<T>>(loaded->m_AssetBundle, std::string(assetName));
  return std::make_shared<LoadAssetOperation<T>>(std::move(request), std::move(callBack));
}

template <class T>
std::optional<std::vector<AssetPtr<T>>> AssetBundleManager::LoadAllAsset(AssetBundleNames assetBundleName) {
  const LoadedAssetBundle* loaded = nullptr;
  if (!GetLoadedAssetBundle(assetBundleName, loaded)) {
    engine::Log::Error("There is no asset with name\" in " + std::string(AssetBundleName(assetBundleName)));
    return std::nullopt;
  }
  if (!loaded->m_AssetBundle) return std::vector<AssetPtr<T>>{};
  return loaded->m_AssetBundle->LoadAll<T>();
}

}  // namespace game
