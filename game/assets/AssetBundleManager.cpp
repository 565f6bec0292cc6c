/*
 * Opens asset bundles and tracks each through two maps: requests still pending and bundles already
 * recorded as loaded. Init must come first because it builds the folder path every bundle file
 * name starts with. An asynchronous load enters the request map, and the per-frame update moves it
 * to the loaded map once it is done; a direct load goes straight to the loaded map. Level loading
 * looks only at the loaded map, so it fails for a bundle that is still pending.
 */
#include "game/assets/AssetBundleManager.h"

#include "engine/assets/BundlePaths.h"
#include "engine/core/Template.h"
#include "engine/platform/Platform.h"
#include "game/core/BootNode.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace game {

AssetBundleManager* AssetBundleManager::Instance() { return AttachedSingleton<AssetBundleManager>(); }

// Android is tested before Linux because its compilers define __linux__ too; in the other order
// Android builds would look in the Linux folder.
const char* AssetBundleManager::GetPlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
  return "iOS";
#else
  return "OSX";
#endif
#elif defined(_WIN32)
  return "Windows";
#elif defined(__EMSCRIPTEN__)
  return "WebGL";
#elif defined(__linux__)
  return "Linux";
#else
  return nullptr;
#endif
}

void AssetBundleManager::Init() {
  const char* platform = GetPlatformName();
  const std::string platformName = platform ? platform : "";
  // The platform name serves twice, as folder and as manifest file: on Linux the path ends in
  // "AssetBundles/Linux/" and the manifest is "AssetBundles/Linux/Linux".
  m_LoadingAssetPath =
      engine::Platform::Instance().ContentPath() + "/" + AssetBundlesFodlerName + "/" + platformName + "/";
  m_Manifest = engine::BundleManifest::Open(m_LoadingAssetPath + platformName);
}

std::string AssetBundleManager::BundleFile(AssetBundleNames assetBundleName) const {
  return m_LoadingAssetPath + std::string(AssetBundleName(assetBundleName)) + std::string(engine::kBundleExtension);
}

std::shared_ptr<engine::BundleRequest> AssetBundleManager::LoadAssetBundleAsync(AssetBundleNames assetBundleName) {
  if (m_LoadedAssetBundles.contains(assetBundleName)) return nullptr;
  // A second call while the bundle is pending shares the first request instead of opening the file
  // again.
  if (auto pending = m_AssetBundleRequests.find(assetBundleName); pending != m_AssetBundleRequests.end())
    return pending->second;
  auto request = engine::BundleRequest::Start(BundleFile(assetBundleName));
  m_AssetBundleRequests.emplace(assetBundleName, request);
  return request;
}

void AssetBundleManager::LoadAssetBundle(AssetBundleNames assetBundleName) {
  // A pending request is left to finish, so on return the bundle may not be in the loaded map yet.
  if (m_LoadedAssetBundles.contains(assetBundleName) || m_AssetBundleRequests.contains(assetBundleName)) return;
  m_LoadedAssetBundles.emplace(assetBundleName, LoadedAssetBundle(engine::Bundle::Open(BundleFile(assetBundleName))));
}

// True means the opening has finished, not that it worked: the handle inside may be empty, so
// callers check it as well. The pointer refers into the map, whose entries stay in place when
// others are added.
bool AssetBundleManager::GetLoadedAssetBundle(AssetBundleNames assetBundleName,
                                              const LoadedAssetBundle*& loadedAssetBundle) const {
  auto it = m_LoadedAssetBundles.find(assetBundleName);
  loadedAssetBundle = it == m_LoadedAssetBundles.end() ? nullptr : &it->second;
  return loadedAssetBundle != nullptr;
}

void AssetBundleManager::LogNoAsset(std::string_view assetName, AssetBundleNames assetBundleName) {
  engine::Log::Error("There is no asset with name \"" + std::string(assetName) + "\" in loadedAssetBundle " +
                     std::string(AssetBundleName(assetBundleName)));
}

// A request that is done but not yet moved by Update no longer counts here, though
// IsLoadAseetBundle still reports it.
bool AssetBundleManager::IsReadingBundle() const {
  for (const auto& [name, request] : m_AssetBundleRequests)
    if (!request->IsDone()) return true;
  return false;
}

void AssetBundleManager::Update() {
  // Names are gathered first and erased after the loop, since erasing the current entry would
  // invalidate the range loop's iterator.
  std::vector<AssetBundleNames> finished;
  for (const auto& [name, request] : m_AssetBundleRequests) {
    if (!request->IsDone()) continue;
    // A file that was missing or damaged counts as finished, with an empty handle.
    m_LoadedAssetBundles.emplace(name, LoadedAssetBundle(request->Result()));
    finished.push_back(name);
  }
  for (AssetBundleNames name : finished) m_AssetBundleRequests.erase(name);
}

namespace {
void LogNoBundle(AssetBundleNames assetBundleName) {
  engine::Log::Error("There is no AssetBundle with name \"" + std::string(AssetBundleName(assetBundleName)));
}
}  // namespace

void AssetBundleManager::LoadLevel(AssetBundleNames assetBundleName, const std::string& levelName, LoadSceneMode mode) {
  const LoadedAssetBundle* loaded = nullptr;
  if (!GetLoadedAssetBundle(assetBundleName, loaded)) return LogNoBundle(assetBundleName);
  engine::Bundle* bundle = loaded->m_AssetBundle.get();
  // An empty handle or an unknown level name ends here without a log line; only a bundle with no
  // record is logged.
  if (auto scene = bundle ? bundle->LoadTemplate(levelName) : nullptr) LoadScene(*scene, mode);
}

std::shared_ptr<LoadOperationBase> AssetBundleManager::LoadLevelAsync(AssetBundleNames assetBundleName,
                                                                      const std::string& levelName, LoadSceneMode mode,
                                                                      std::function<void()> callBack) {
  const LoadedAssetBundle* loaded = nullptr;
  // Unlike LoadLevel, this logs an empty handle as a missing bundle, so the operation below always
  // starts with a real one.
  if (!GetLoadedAssetBundle(assetBundleName, loaded) || !loaded->m_AssetBundle) {
    LogNoBundle(assetBundleName);
    return nullptr;
  }
  return std::make_shared<LoadLevelOperation>(loaded->m_AssetBundle, levelName, mode, std::move(callBack));
}

}  // namespace game
