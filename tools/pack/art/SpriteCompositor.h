#pragma once
// Draws picture sources into cairo surfaces: SVG files at their own size, PNG
// files as they are, and .sprite.json canvases layer by layer.
#include <filesystem>
#include <string>

#include "tools/pack/art/CairoHandles.h"
#include "tools/pack/art/SpriteSource.h"

namespace pack {

// A .sprite.json canvas may use another as a layer (a pose built on a base
// figure); this bounds the nesting so that a loop of files ends with an error.
constexpr int kMaxSpriteNesting = 8;

SurfacePtr ComposeSprite(const SpriteSource& source, int nesting, std::string& error);

// Any supported picture file as a surface. Errors name the file.
SurfacePtr LoadPictureFile(const std::filesystem::path& file, int nesting, std::string& error);

}  // namespace pack
