#pragma once
// Colour emoji pictures from Noto Color Emoji. The text is shaped first so
// that sequences (skin tones, joined figures, presentation selectors) become
// the single picture the font draws for them; each glyph is loaded in colour
// (FreeType's FT_LOAD_COLOR) at the font's own bitmap size.
#include <string>

#include "tools/pack/art/CairoHandles.h"

namespace pack {

// The font the rasteriser draws emoji from.
const char* EmojiFontPath();

// The emoji glyphs of `text` side by side on one transparent surface (null,
// with a message, when the text holds a character the font has no picture for).
SurfacePtr RenderEmoji(const std::string& text, std::string& error);

}  // namespace pack
