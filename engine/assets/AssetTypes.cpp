/*
 * Holds the folder and extension tables for each asset type, and runs them backwards to turn a zip
 * entry name into a type and asset name. A new type needs a case in both switches and a place in
 * kAllTypes, or its entries are never classified.
 */
#include "engine/assets/AssetTypes.h"

#include <array>

namespace engine {

namespace {
constexpr std::array kAllTypes{AssetType::Text, AssetType::Template, AssetType::Sprite, AssetType::AudioClip,
                               AssetType::Font};
}

std::string_view AssetFolder(AssetType type) {
  switch (type) {
    case AssetType::Text: return "text/";
    case AssetType::Template: return "templates/";
    case AssetType::Sprite: return "sprites/";
    case AssetType::AudioClip: return "audio/";
    case AssetType::Font: return "fonts/";
  }
  return "";
}

const std::vector<std::string_view>& AssetExtensions(AssetType type) {
  static const std::vector<std::string_view> text{".json", ".txt"}, templ{".json"}, sprite{".png", ".jpg"},
      audio{".wav", ".ogg"}, font{".ttf", ".otf", ".ttc"};
  switch (type) {
    case AssetType::Text: return text;
    case AssetType::Template: return templ;
    case AssetType::Sprite: return sprite;
    case AssetType::AudioClip: return audio;
    case AssetType::Font: return font;
  }
  return text;
}

std::optional<EntryKey> ClassifyEntry(std::string_view entryName) {
  for (AssetType type : kAllTypes) {
    const std::string_view folder = AssetFolder(type);
    if (!entryName.starts_with(folder)) continue;
    const std::string_view file = entryName.substr(folder.size());
    for (std::string_view ext : AssetExtensions(type)) {
      // The size test refuses a bare extension: "sprites/.png" is no asset, while
      // "sprites/ui/a.png" gives the name "ui/a".
      if (file.size() > ext.size() && file.ends_with(ext))
        return EntryKey{type, std::string(file.substr(0, file.size() - ext.size()))};
    }
    // No folder is a prefix of another, so once one has matched no later type could.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine
