/*
 * Lays sprites out on a grid, eight to a row, and writes the result as one PNG. The sheet size
 * follows from the sprite count; then each cell gets a checkerboard, the decoded picture and a
 * label, in that order, since later drawing covers earlier. A sprite that cannot be decoded keeps
 * its cell and is marked in its label, so only a failure to write the sheet is returned as an
 * error.
 */
#include "tools/pack/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace pack {

namespace {

constexpr int kColumns = 8;
constexpr int kCell = 200;  // square picture area
constexpr int kLabel = 22;  // name strip under each picture
// Used both as the gap between cells and as the outer margin.
constexpr int kPad = 8;
// Must divide kCell evenly, or the checkerboard stops short of the cell's edge. Now it gives 200 /
// 10 = 20 squares a side.
constexpr int kChecker = 10;

// A read cursor over PNG bytes in memory, which it does not own. Cairo pulls chunks through Read;
// a request past the end fails as a whole instead of returning fewer bytes.
struct PngReader {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
  static cairo_status_t Read(void* self, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(self);
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
  }
};

void DrawChecker(cairo_t* cr, double x, double y) {
  for (int j = 0; j < kCell / kChecker; ++j)
    for (int i = 0; i < kCell / kChecker; ++i) {
      const double shade = (i + j) % 2 ? 0.80 : 0.92;
      cairo_set_source_rgb(cr, shade, shade, shade);
      cairo_rectangle(cr, x + i * kChecker, y + j * kChecker, kChecker, kChecker);
      cairo_fill(cr);
    }
}

void DrawSprite(cairo_t* cr, cairo_surface_t* picture, double x, double y) {
  const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  if (w <= 0 || h <= 0) return;
  // The cap of 1.0 keeps small sprites at their own size. A 400x100 picture gets scale 0.5,
  // becomes 200x50 and is centred 75 pixels below the top of the cell.
  const double scale = std::min(1.0, std::min(double(kCell) / w, double(kCell) / h));
  // The save and restore confine the shift and scale to this picture; otherwise the label and
  // later cells would be drawn in its coordinates.
  cairo_save(cr);
  cairo_translate(cr, x + (kCell - w * scale) / 2, y + (kCell - h * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DrawLabel(cairo_t* cr, const std::string& name, double x, double y, int w, int h) {
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  const std::string text = name + " " + std::to_string(w) + "x" + std::to_string(h);
  // Cairo places text by its baseline, here 16 pixels into the 22-pixel strip, which leaves room
  // for descenders.
  cairo_move_to(cr, x + 2, y + kCell + 16);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

bool WriteContactSheet(const std::filesystem::path& file,
                       const std::vector<std::pair<std::string, const std::vector<uint8_t>*>>& sprites,
                       std::string& error) {
  // An empty list still gives a blank sheet of one cell, not one without columns.
  const int count = std::max<int>(1, static_cast<int>(sprites.size()));
  // Rows round up: 10 sprites give 8 columns and (10 + 7) / 8 = 2 rows, a sheet of 8 + 8 * 208 =
  // 1672 by 8 + 2 * 230 = 468 pixels.
  const int columns = std::min(kColumns, count), rows = (count + kColumns - 1) / kColumns;
  const int width = kPad + columns * (kCell + kPad), height = kPad + rows * (kCell + kLabel + kPad);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const double x = kPad + double(i % kColumns) * (kCell + kPad);
    const double y = kPad + double(i / kColumns) * (kCell + kLabel + kPad);
    DrawChecker(cr, x, y);
    PngReader reader{sprites[i].second};
    cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(PngReader::Read, &reader);
    std::string name = sprites[i].first;
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
      DrawSprite(cr, picture, x, y);
      DrawLabel(cr, name, x, y, cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
    } else {
      DrawLabel(cr, name + " (unreadable)", x, y, 0, 0);
    }
    cairo_surface_destroy(picture);
  }
  cairo_destroy(cr);
  // Cairo turns calls on a failed surface into no-ops and keeps the error, so a sheet that could
  // not be created is also reported here.
  const cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot write the contact sheet: ") + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace pack
