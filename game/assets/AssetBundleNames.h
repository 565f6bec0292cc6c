/*
 * Ties each bundle value to its file name text and lists the values in an array, which the boot
 * walks to open every bundle.
 */
#pragma once
// The five bundles of the game; a member's name is also its file name.
#include <string_view>

namespace game {

enum class AssetBundleNames { gamedatas = 0, textures = 1, prefabs = 2, sounds = 3, others = 4 };

// An enum cannot be looped over, so a new bundle must be added here as well as to the switch
// below.
inline constexpr AssetBundleNames kAllAssetBundleNames[] = {AssetBundleNames::gamedatas, AssetBundleNames::textures,
                                                            AssetBundleNames::prefabs, AssetBundleNames::sounds,
                                                            AssetBundleNames::others};

constexpr std::string_view AssetBundleName(AssetBundleNames bundle) {
  switch (bundle) {
    case AssetBundleNames::gamedatas: return "gamedatas";
    case AssetBundleNames::textures: return "textures";
    case AssetBundleNames::prefabs: return "prefabs";
    case AssetBundleNames::sounds: return "sounds";
    case AssetBundleNames::others: return "others";
  }
  return "";
}

}  // namespace game
