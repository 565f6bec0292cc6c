#include "tools/pack/art/PictureEncoding.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <memory>

#include "tools/pack/art/PictureDifference.h"

namespace pack {

namespace {

struct LiqRelease {
  void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
  void operator()(liq_image* image) const { liq_image_destroy(image); }
  void operator()(liq_result* result) const { liq_result_destroy(result); }
};

struct Palette {
  std::vector<png_color> colours;
  std::vector<uint8_t> alphas;  // tRNS: up to the last entry that is not opaque
};

// Rows packed top first: four bytes a pixel, or one palette index a pixel.
struct PngPicture {
  int width = 0, height = 0;
  const uint8_t* pixels = nullptr;
  const Palette* palette = nullptr;
};

// Unpremultiplied as cairo's own PNG writer does, but clamped: colour emoji
// leave edge pixels whose colour exceeds their alpha by a level, which cairo's
// writer wraps round to near black.
RgbaPicture StraightPixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  RgbaPicture picture{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data || picture.width <= 0 || picture.height <= 0) return {};
  const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const int stride = cairo_image_surface_get_stride(surface);
  picture.pixels.resize(size_t(picture.width) * picture.height * 4);
  uint8_t* out = picture.pixels.data();
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < picture.width; ++x, out += 4) {
      const uint32_t pixel = row[x];
      const uint32_t alpha = hasAlpha ? pixel >> 24 : 255;
      if (alpha == 0) continue;  // stays 0, 0, 0, 0
      for (int channel = 0; channel < 3; ++channel) {
        const uint32_t premultiplied = pixel >> (16 - 8 * channel) & 0xff;
        out[channel] = uint8_t(std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
      }
      out[3] = uint8_t(alpha);
    }
  }
  return picture;
}

// The drawing in at most 256 colours (the library's defaults: as close as it
// gets, dithered where that helps), as indices and the picture they show.
bool Quantise(const RgbaPicture& drawn, std::vector<uint8_t>& indices, Palette& palette, RgbaPicture& shown) {
  std::unique_ptr<liq_attr, LiqRelease> attr(liq_attr_create());
  if (!attr) return false;
  std::unique_ptr<liq_image, LiqRelease> image(
      liq_image_create_rgba(attr.get(), drawn.pixels.data(), drawn.width, drawn.height, 0));
  liq_result* made = nullptr;
  if (!image || liq_image_quantize(image.get(), attr.get(), &made) != LIQ_OK) return false;
  std::unique_ptr<liq_result, LiqRelease> result(made);
  indices.resize(size_t(drawn.width) * drawn.height);
  if (liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()) != LIQ_OK) return false;
  const liq_palette* colours = liq_get_palette(result.get());
  for (unsigned i = 0; i < colours->count; ++i) {
    const liq_color& c = colours->entries[i];
    // Nothing shows under full transparency, but the game's filtering blends
    // the colour there into the edge pixels beside it: black, as cairo keeps it.
    palette.colours.push_back(c.a == 0 ? png_color{0, 0, 0} : png_color{c.r, c.g, c.b});
    palette.alphas.push_back(c.a);
  }
  while (!palette.alphas.empty() && palette.alphas.back() == 255) palette.alphas.pop_back();
  shown = {drawn.width, drawn.height, std::vector<uint8_t>(drawn.pixels.size())};
  for (size_t i = 0; i < indices.size(); ++i) {
    const png_color& colour = palette.colours[indices[i]];
    uint8_t* pixel = &shown.pixels[i * 4];
    pixel[0] = colour.red, pixel[1] = colour.green, pixel[2] = colour.blue;
    pixel[3] = colours->entries[indices[i]].a;
  }
  return true;
}

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

bool WritePng(const PngPicture& picture, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports a failure by jumping back here; nothing in this frame owns
  // anything but the two structures.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_compression_level(png, 9);
  // Palette indices pack smallest unfiltered; colour rows take each row's best filter.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, picture.palette ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               picture.palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (picture.palette) {
    png_set_PLTE(png, info, picture.palette->colours.data(), int(picture.palette->colours.size()));
    if (!picture.palette->alphas.empty())
      png_set_tRNS(png, info, picture.palette->alphas.data(), int(picture.palette->alphas.size()), nullptr);
  }
  png_write_info(png, info);
  const size_t rowBytes = size_t(picture.width) * (picture.palette ? 1 : 4);
  for (int y = 0; y < picture.height; ++y) png_write_row(png, picture.pixels + size_t(y) * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePicture(cairo_surface_t* surface, std::vector<uint8_t>& png) {
  png.clear();
  const RgbaPicture drawn = StraightPixels(surface);
  if (drawn.pixels.empty()) return false;
  std::vector<uint8_t> indices;
  Palette palette;
  RgbaPicture shown;
  if (Quantise(drawn, indices, palette, shown) && LooksTheSame(MeasureDifference(drawn, shown)))
    return WritePng({drawn.width, drawn.height, indices.data(), &palette}, png);
  return WritePng({drawn.width, drawn.height, drawn.pixels.data(), nullptr}, png);
}

}  // namespace pack
