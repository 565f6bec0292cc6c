#include "tools/pack/FontSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/pack/FileIo.h"

namespace pack {

bool ReadFontSource(const std::filesystem::path& contentFile, FontSource& source, std::string& error) {
  source = {};
  if (!contentFile.string().ends_with(".font.json")) {
    source.file = contentFile;
    return true;
  }
  std::string text;
  ReadTextFile(contentFile, text);
  const auto j = nlohmann::json::parse(text, nullptr, false);
  // An unknown member is most likely a misspelt one, which would ship the wrong face.
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "file" && it.key() != "faceIndex" && it.key() != "subsetToTexts") {
        error = "has an unknown member \"" + it.key() + "\"";
        return false;
      }
  const auto member = [&](const char* key) { return j.is_object() && j.contains(key) ? &j[key] : nullptr; };
  const auto* file = member("file");
  const auto* faceIndex = member("faceIndex");
  const auto* subset = member("subsetToTexts");
  if (!file || !file->is_string() || (faceIndex && !faceIndex->is_number_unsigned()) ||
      (subset && !subset->is_boolean())) {
    error = "is not {\"file\":\"/path/to/font\", \"faceIndex\":0, \"subsetToTexts\":true}";
    return false;
  }
  source.file = file->get<std::string>();
  if (faceIndex) source.faceIndex = int(std::min<uint64_t>(faceIndex->get<uint64_t>(), 0x7fffffff));
  source.subsetToTexts = subset && subset->get<bool>();
  // A bundled font is opened as face 0, so another face must be cut out of its collection.
  if (source.faceIndex != 0 && !source.subsetToTexts) {
    error = "takes face " + std::to_string(source.faceIndex) + " of a collection, which needs \"subsetToTexts\": true";
    return false;
  }
  return true;
}

}  // namespace pack
