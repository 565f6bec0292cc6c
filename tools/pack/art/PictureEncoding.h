#pragma once
// Encodes a drawn picture as the PNG the game loads. Flat art takes a palette
// of at most 256 colours (libimagequant) whenever that passes for the drawing
// (PictureDifference.h), which makes it a third of the size; any other picture
// keeps every pixel as drawn. Both at zlib's highest effort, and the same
// drawing always gives the same bytes.
#include <cairo.h>

#include <cstdint>
#include <vector>

namespace pack {

// False, with `png` empty, when the surface holds no picture or libpng fails.
bool EncodePicture(cairo_surface_t* surface, std::vector<uint8_t>& png);

}  // namespace pack
