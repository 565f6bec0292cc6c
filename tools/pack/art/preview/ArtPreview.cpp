// Writes what the packer would make of picture and sound sources, to look at
// and listen to while drawing:
//   pack_art_preview SOURCE OUT              one PNG (pictures) or WAV (sounds)
//   pack_art_preview --sheet OUT.png SOURCE...  every picture on one labelled sheet
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/pack/art/SpriteRaster.h"
#include "tools/pack/sound/SoundSynth.h"

namespace {

constexpr int kCell = 240, kLabel = 22, kColumns = 6;

struct PngReader {
  const std::vector<uint8_t>& bytes;
  size_t offset = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->offset + length > reader->bytes.size()) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reader->bytes.begin() + long(reader->offset), length, data);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

bool IsSound(const std::string& path) {
  for (const char* suffix : {".sound.json", ".wav", ".ogg"}) {
    const std::string s = suffix;
    if (path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0) return true;
  }
  return false;
}

void DrawChecker(cairo_t* cr, int x, int y, int size) {
  for (int cy = 0; cy < size; cy += 16) {
    for (int cx = 0; cx < size; cx += 16) {
      const bool dark = ((cx + cy) / 16) % 2;
      cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92, dark ? 0.84 : 0.95);
      cairo_rectangle(cr, x + cx, y + cy, 16, 16);
      cairo_fill(cr);
    }
  }
}

int Sheet(const std::string& out, const std::vector<std::string>& sources) {
  const int rows = int(sources.size() + kColumns - 1) / kColumns;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell, rows * (kCell + kLabel));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  int failures = 0;
  for (size_t i = 0; i < sources.size(); ++i) {
    const int x = int(i % kColumns) * kCell, y = int(i / kColumns) * (kCell + kLabel);
    DrawChecker(cr, x + 4, y + 4, kCell - 8);
    std::vector<uint8_t> png;
    std::string error;
    if (!pack::RasteriseSprite(sources[i], png, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
      continue;
    }
    PngReader reader{png};
    cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const double scale = std::min(1.0, (kCell - 16) / std::max(w, h));
    cairo_save(cr);
    cairo_translate(cr, x + (kCell - w * scale) / 2, y + (kCell - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
    const std::string label = std::filesystem::path(sources[i]).filename().string() + "  " +
                              std::to_string(int(w)) + "x" + std::to_string(int(h));
    cairo_set_source_rgb(cr, 0.15, 0.17, 0.25);
    cairo_move_to(cr, x + 6, y + kCell + 15);
    cairo_show_text(cr, label.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(sheet, out.c_str());
  cairo_surface_destroy(sheet);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--sheet") return Sheet(args[1], {args.begin() + 2, args.end()});
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: pack_art_preview SOURCE OUT | --sheet OUT.png SOURCE...\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  const bool made = IsSound(args[0]) ? pack::SynthesiseSound(args[0], bytes, error)
                                     : pack::RasteriseSprite(args[0], bytes, error);
  if (!made) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return WriteFile(args[1], bytes) ? 0 : 1;
}
