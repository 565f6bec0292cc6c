/*
 * Parses the JSON text of a sprite into a SpriteSource and checks it on the way. ParseSpriteSource
 * reads the canvas size first, because ParseLayer centres a layer on that canvas when it names no
 * position. Small readers handle the optional fields and leave the layer's existing value alone
 * when a field is absent. The first problem stops the parse with a message, to which the caller
 * adds the file name.
 */
#include "tools/pack/art/SpriteSource.h"

#include <array>
#include <nlohmann/json.hpp>
#include <set>

namespace pack {
namespace {

using nlohmann::json;

constexpr int kMaxCanvasSide = 4096;

// Names outside these sets are errors, so a misspelt field is reported and not silently ignored. A
// new field must be added here as well as read below. "comment" is accepted but never read.
const std::set<std::string> kSpriteFields{"size", "layers", "comment"};
const std::set<std::string> kLayerFields{"svg",    "file",   "emoji", "width",   "height", "at",   "scale",
                                         "rotate", "mirror", "flip",  "opacity", "tint",   "fill", "comment"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads an optional number field; false (with a message) when it is present but not a number.
bool ReadNumber(const json& layer, const char* name, double& value, std::string& error) {
  auto it = layer.find(name);
  if (it == layer.end()) return true;
  if (!it->is_number()) {
    error = std::string("'") + name + "' must be a number";
    return false;
  }
  value = it->get<double>();
  return true;
}

// Works like ReadNumber: an absent field succeeds and leaves the value as the caller set it.
bool ReadBool(const json& layer, const char* name, bool& value, std::string& error) {
  auto it = layer.find(name);
  if (it == layer.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("'") + name + "' must be true or false";
    return false;
  }
  value = it->get<bool>();
  return true;
}

// The value must be empty on entry, since an empty value after the read is what signals a wrong
// type or a malformed colour.
bool ReadColour(const json& layer, const char* name, std::optional<Colour>& value, std::string& error) {
  auto it = layer.find(name);
  if (it == layer.end()) return true;
  if (it->is_string()) value = ParseHexColour(it->get<std::string>());
  if (!value) {
    error = std::string("'") + name + "' must be a colour like \"#ffcc00\"";
    return false;
  }
  return true;
}

// Writes the pair only when both entries are numbers; the callers supply the message.
bool ReadPair(const json& value, std::array<double, 2>& pair) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  pair = {value[0].get<double>(), value[1].get<double>()};
  return true;
}

bool ParseLayer(const json& node, const SpriteSource& source, const std::filesystem::path& folder, SpriteLayer& layer,
                std::string& error) {
  if (!node.is_object()) {
    error = "must be an object";
    return false;
  }
  for (const auto& [key, value] : node.items()) {
    if (!kLayerFields.contains(key)) {
      error = "unknown field '" + key + "'";
      return false;
    }
  }
  // Exactly one kind is allowed, so the code below can pick it by elimination, with emoji as the
  // last case.
  int kinds = int(node.contains("svg")) + int(node.contains("file")) + int(node.contains("emoji"));
  if (kinds != 1) {
    error = "needs exactly one of 'svg', 'file' or 'emoji'";
    return false;
  }
  const char* kindName = node.contains("svg") ? "svg" : node.contains("file") ? "file" : "emoji";
  if (!node[kindName].is_string() || node[kindName].get<std::string>().empty()) {
    error = std::string("'") + kindName + "' must be a non-empty string";
    return false;
  }
  const std::string text = node[kindName].get<std::string>();
  if (node.contains("svg")) {
    layer.kind = LayerKind::Svg;
    layer.svg = text;
  } else if (node.contains("file")) {
    layer.kind = LayerKind::File;
    // A relative path counts from the folder of the sprite file, not from the working directory.
    layer.file = folder / text;
  } else {
    layer.kind = LayerKind::Emoji;
    layer.emoji = text;
  }

  // The position is the layer's centre, so without 'at' it sits in the middle: (50, 30) on a 100 x
  // 60 canvas.
  layer.x = source.width / 2.0;
  layer.y = source.height / 2.0;
  if (auto at = node.find("at"); at != node.end()) {
    std::array<double, 2> pair{};
    if (!ReadPair(*at, pair)) {
      error = "'at' must be [x, y]";
      return false;
    }
    layer.x = pair[0];
    layer.y = pair[1];
  }
  if (!ReadNumber(node, "width", layer.width, error) || !ReadNumber(node, "height", layer.height, error) ||
      !ReadNumber(node, "scale", layer.scale, error) || !ReadNumber(node, "rotate", layer.rotate, error) ||
      !ReadNumber(node, "opacity", layer.opacity, error) || !ReadBool(node, "mirror", layer.mirror, error) ||
      !ReadBool(node, "flip", layer.flip, error) || !ReadColour(node, "tint", layer.tint, error) ||
      !ReadColour(node, "fill", layer.fill, error)) {
    return false;
  }
  // A width or height of 0 passes, because the compositor reads it as "not given". Scale must be
  // above 0; reversing a layer is done with 'mirror' and 'flip'.
  if (layer.width < 0 || layer.height < 0 || layer.scale <= 0) {
    error = "'width' and 'height' must not be negative and 'scale' must be above 0";
    return false;
  }
  if (layer.opacity < 0 || layer.opacity > 1) {
    error = "'opacity' must be between 0 and 1";
    return false;
  }
  return true;
}

}  // namespace

// Accepts 3, 6 or 8 digits after the '#'; other lengths give no colour. The short forms are
// widened in turn: "#fc0" becomes "ffcc00", then "ffcc00ff", which yields r 1.0, g 0.8, b 0 and a
// 1.0.
std::optional<Colour> ParseHexColour(const std::string& text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  std::string digits = text.substr(1);
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (digits.size() == 6) digits += "ff";
  if (digits.size() != 8) return std::nullopt;
  std::array<double, 4> channels{};
  for (size_t i = 0; i < 4; ++i) {
    int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = (high * 16 + low) / 255.0;
  }
  return Colour{channels[0], channels[1], channels[2], channels[3]};
}

// On failure the source may already hold the size and the earlier layers, so use it only after
// true.
bool ParseSpriteSource(const std::string& text, const std::filesystem::path& folder, SpriteSource& source,
                       std::string& error) {
  // With exceptions switched off, a syntax error comes back as a discarded value.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "is not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "must be a JSON object with 'size' and 'layers'";
    return false;
  }
  for (const auto& [key, value] : root.items()) {
    if (!kSpriteFields.contains(key)) {
      error = "has an unknown field '" + key + "'";
      return false;
    }
  }
  std::array<double, 2> size{};
  if (!root.contains("size") || !ReadPair(root["size"], size) || size[0] < 1 || size[1] < 1 ||
      size[0] > kMaxCanvasSide || size[1] > kMaxCanvasSide) {
    error = "needs 'size': [width, height] between 1 and " + std::to_string(kMaxCanvasSide);
    return false;
  }
  // Fractions are cut off: 64.9 becomes 64. The range was tested before this, so each side is at
  // least 1.
  source.width = int(size[0]);
  source.height = int(size[1]);
  if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty()) {
    error = "needs a non-empty 'layers' list";
    return false;
  }
  source.layers.clear();
  for (size_t i = 0; i < root["layers"].size(); ++i) {
    // A fresh layer each time keeps one layer's values out of the next and gives ReadColour the
    // empty colours it relies on.
    SpriteLayer layer;
    if (!ParseLayer(root["layers"][i], source, folder, layer, error)) {
      error = "layer " + std::to_string(i) + ": " + error;
      return false;
    }
    source.layers.push_back(std::move(layer));
  }
  return true;
}

}  // namespace pack
