#pragma once
// The kinds of asset a bundle holds, and the plain ones that need no other
// module. Inside a bundle each kind lives in its own folder (docs/bundles.md).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AssetType { Text, Template, Sprite, AudioClip, Font };

struct TextAsset {
  std::string name;
  std::string text;
};

struct FontAsset {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The folder of a type inside a bundle, with its trailing slash ("sprites/").
std::string_view AssetFolder(AssetType type);
// The file name extensions a type accepts, the first is the one the packer writes.
const std::vector<std::string_view>& AssetExtensions(AssetType type);
// The sprite pivot sidecar: "sprites/<name>.pivot" holding {"pivot":[x,y]}.
inline constexpr std::string_view kPivotSidecarExtension = ".pivot";

// Splits a bundle entry name into its type and asset name; nullopt for entries
// that are no asset (sidecars, unknown folders or extensions).
struct EntryKey {
  AssetType type;
  std::string name;
};
std::optional<EntryKey> ClassifyEntry(std::string_view entryName);

}  // namespace engine
