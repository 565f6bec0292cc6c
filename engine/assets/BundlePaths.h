/*
 * Builds bundle paths by joining names alone; the disk is not consulted, so a returned path may
 * not exist.
 */
#pragma once
// Where bundles live: <content>/AssetBundles/<platform>/<name>.bundle, and the
// manifest bundle <content>/AssetBundles/<platform>/<platform>.
#include <filesystem>
#include <string_view>

namespace engine {

inline constexpr std::string_view kBundleFolderName = "AssetBundles";
inline constexpr std::string_view kBundlePlatform = "Linux";
inline constexpr std::string_view kBundleExtension = ".bundle";

inline std::filesystem::path BundleFolder(const std::filesystem::path& contentFolder) {
  return contentFolder / kBundleFolderName / kBundlePlatform;
}
// The extension is appended as text, so dots in a name survive: "ui.v2" under "data" gives
// "data/AssetBundles/Linux/ui.v2.bundle".
inline std::filesystem::path BundleFile(const std::filesystem::path& contentFolder, std::string_view bundleName) {
  return BundleFolder(contentFolder) / (std::string(bundleName) + std::string(kBundleExtension));
}
inline std::filesystem::path ManifestFile(const std::filesystem::path& contentFolder) {
  return BundleFolder(contentFolder) / kBundlePlatform;
}

}  // namespace engine
