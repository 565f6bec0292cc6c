#pragma once
// The parsed form of a .sprite.json picture source: a canvas size and layers
// drawn in order, each a piece of SVG, a picture file or a colour emoji,
// placed by its centre with scale, rotation, mirroring, tint and opacity.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pack {

struct Colour {
  double r = 1, g = 1, b = 1, a = 1;
};

// "#rgb", "#rrggbb" or "#rrggbbaa"; nullopt for anything else.
std::optional<Colour> ParseHexColour(const std::string& text);

enum class LayerKind { Svg, File, Emoji };

struct SpriteLayer {
  LayerKind kind = LayerKind::Svg;
  std::string svg;               // Svg: a whole document or shapes in canvas coordinates
  std::filesystem::path file;    // File: .svg, .png or .sprite.json, resolved against the source folder
  std::string emoji;             // Emoji: UTF-8 text of one emoji (sequences allowed)
  double width = 0, height = 0;  // drawn box before scaling; 0 = the layer's own size
  double x = 0, y = 0;           // centre of the box on the canvas
  double scale = 1;
  double rotate = 0;    // degrees, clockwise on screen
  bool mirror = false;  // left-right
  bool flip = false;    // upside down
  double opacity = 1;
  std::optional<Colour> tint;  // multiplies the layer's colours
  std::optional<Colour> fill;  // replaces the colours, keeps the shape (shadows, silhouettes)
};

struct SpriteSource {
  int width = 0, height = 0;
  std::vector<SpriteLayer> layers;
};

// `folder` resolves file layers. On failure returns false with a message that
// names the layer and the field at fault.
bool ParseSpriteSource(const std::string& text, const std::filesystem::path& folder, SpriteSource& source,
                       std::string& error);

}  // namespace pack
