/*
 * Opens the system's colour emoji font, shapes the text with HarfBuzz and copies the FreeType
 * bitmap of each resulting glyph into a cairo surface. A lone glyph is handed back as it is, while
 * several are painted left to right on a new surface. The library, the face and the shaping
 * objects live only for one call, so nothing is cached between calls. On failure the result is
 * null and the message goes to the caller's error string.
 */
#include "tools/pack/art/EmojiGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace pack {
namespace {

struct FreeTypeLibrary {
  FT_Library library = nullptr;
  ~FreeTypeLibrary() {
    if (library) FT_Done_FreeType(library);
  }
};
struct FreeTypeFace {
  FT_Face face = nullptr;
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
  }
};
struct ShapedText {
  hb_font_t* font = nullptr;
  hb_buffer_t* buffer = hb_buffer_create();
  ~ShapedText() {
    hb_buffer_destroy(buffer);
    if (font) hb_font_destroy(font);
  }
};

// Copies one colour glyph bitmap (premultiplied BGRA, the same memory layout as
// cairo's ARGB32 on little-endian machines) into a cairo surface.
SurfacePtr GlyphSurface(const FT_Bitmap& bitmap) {
  SurfacePtr surface = MakeCanvas(int(bitmap.width), int(bitmap.rows));
  if (!surface) return nullptr;
  cairo_surface_flush(surface.get());
  unsigned char* pixels = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  // Copied row by row, since cairo's stride and FreeType's pitch may pad the rows differently.
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    std::memcpy(pixels + row * stride, bitmap.buffer + row * bitmap.pitch, bitmap.width * 4);
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

const char* EmojiFontPath() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

SurfacePtr RenderEmoji(const std::string& text, std::string& error) {
  // Locals are destroyed in reverse order: the HarfBuzz font drops its reference to the face
  // first, then the face closes, then the library. Keep the declarations in this order.
  FreeTypeLibrary ft;
  FreeTypeFace face;
  if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, EmojiFontPath(), 0, &face.face) != 0) {
    error = std::string("the colour emoji font ") + EmojiFontPath() +
            " cannot be opened (is fonts-noto-color-emoji installed?)";
    return nullptr;
  }
  // The bitmaps come in fixed sizes, and one has to be selected before a glyph can be loaded.
  if (!FT_HAS_COLOR(face.face) || face.face->num_fixed_sizes < 1 || FT_Select_Size(face.face, 0) != 0) {
    error = std::string(EmojiFontPath()) + " has no colour bitmaps";
    return nullptr;
  }

  ShapedText shaped;
  shaped.font = hb_ft_font_create_referenced(face.face);
  hb_buffer_add_utf8(shaped.buffer, text.data(), int(text.size()), 0, int(text.size()));
  hb_buffer_guess_segment_properties(shaped.buffer);
  hb_shape(shaped.font, shaped.buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(shaped.buffer, &count);

  std::vector<SurfacePtr> pictures;
  int width = 0, height = 0;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph index and no longer a Unicode value; index 0 is the
    // font's missing glyph.
    if (glyphs[i].codepoint == 0) {
      error = "the emoji font has no picture for '" + text + "'";
      return nullptr;
    }
    if (FT_Load_Glyph(face.face, glyphs[i].codepoint, FT_LOAD_COLOR) != 0 ||
        face.face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
      error = "'" + text + "' has no colour picture in the emoji font";
      return nullptr;
    }
    SurfacePtr picture = GlyphSurface(face.face->glyph->bitmap);
    if (!picture) {
      error = "'" + text + "' gives an empty glyph";
      return nullptr;
    }
    width += cairo_image_surface_get_width(picture.get());
    height = std::max(height, cairo_image_surface_get_height(picture.get()));
    pictures.push_back(std::move(picture));
  }
  if (pictures.empty()) {
    error = "the emoji text is empty";
    return nullptr;
  }
  if (pictures.size() == 1) return std::move(pictures.front());

  SurfacePtr row = MakeCanvas(width, height);
  ContextPtr context(cairo_create(row.get()));
  double x = 0;
  for (const SurfacePtr& picture : pictures) {
    // Shorter pictures are moved down so that all bottoms line up: a height of 100 in a row of 128
    // starts at y 28.
    cairo_set_source_surface(context.get(), picture.get(), x, height - cairo_image_surface_get_height(picture.get()));
    cairo_paint(context.get());
    x += cairo_image_surface_get_width(picture.get());
  }
  return row;
}

}  // namespace pack
