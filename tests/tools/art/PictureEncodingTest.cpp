// The packer's picture encoding, read back through the game's own decoder.
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteImpl.h"
#include "tools/pack/art/CairoHandles.h"
#include "tools/pack/art/PictureDifference.h"
#include "tools/pack/art/PictureEncoding.h"

namespace pack {
namespace {

constexpr int kWidth = 120, kHeight = 90;
constexpr uint8_t kPngPalette = 3;

// Straight RGBA as the game holds it after decoding (SDL_image, then ARGB8888).
RgbaPicture DecodeAsTheGame(const std::vector<uint8_t>& png) {
  auto sprite = engine::Sprite::FromEncoded("picture", png);
  if (!sprite) return {};
  SDL_Surface* surface = sprite->GetImpl().Decode("picture");
  if (!surface) return {};
  RgbaPicture picture{surface->w, surface->h, {}};
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t p = static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
      picture.pixels.insert(picture.pixels.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    }
  SDL_FreeSurface(surface);
  return picture;
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::vector<uint8_t>*>(closure)->insert(static_cast<std::vector<uint8_t>*>(closure)->end(), data,
                                                      data + length);
  return CAIRO_STATUS_SUCCESS;
}

// cairo's own PNG of the canvas: the drawing, every pixel kept.
std::vector<uint8_t> CairoPng(cairo_surface_t* canvas) {
  std::vector<uint8_t> png;
  cairo_surface_write_to_png_stream(canvas, Append, &png);
  return png;
}

size_t DistinctColours(const RgbaPicture& picture) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i < picture.pixels.size(); i += 4)
    colours.insert(uint32_t(picture.pixels[i]) << 24 | picture.pixels[i + 1] << 16 | picture.pixels[i + 2] << 8 |
                   picture.pixels[i + 3]);
  return colours.size();
}

// Pixel art: two colours and transparency, so the palette has one fully
// transparent entry (SDL_image reads that as a colour key, not as alpha).
void HardEdges(cairo_t* cr) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 0.9, 0.2, 0.1);
  cairo_rectangle(cr, 10, 10, 50, 40);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.9);
  cairo_arc(cr, 85, 50, 25, 0, 2 * M_PI);
  cairo_fill(cr);
}

// The game's art: a sky gradient, outlined anti-aliased shapes, a translucent shadow.
void FlatArt(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.79, 0.90);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.13, 0.62, 0.74);
  cairo_set_source(cr, sky);
  cairo_arc(cr, 60, 45, 44, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_arc(cr, 66, 52, 20, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 0.72, 0.2);
  cairo_arc(cr, 60, 45, 20, 0, 2 * M_PI);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.17, 0.18, 0.26);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Colours at random, translucent ones too: no 256 colours can stand for them.
void Noise(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  uint32_t seed = 12345;
  auto* data = cairo_image_surface_get_data(target);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t alpha = 64 + (seed >> 24) % 192;
      const uint32_t r = (seed >> 16 & 0xff) * alpha / 255, g = (seed >> 8 & 0xff) * alpha / 255,
                     b = (seed & 0xff) * alpha / 255;
      reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(target))[x] =
          alpha << 24 | r << 16 | g << 8 | b;
    }
  cairo_surface_mark_dirty(target);
}

TEST(PictureEncoding, EveryPictureReadsBackInTheGameAsDrawnOrWithinWhatTheEyeSees) {
  const struct Case {
    const char* name;
    void (*draw)(cairo_t*);
    bool palette;  // else every pixel as drawn
    bool exact;    // else within the difference that passes for the drawing
  } cases[] = {
      {"hard edges", HardEdges, true, true},
      {"flat art", FlatArt, true, false},
      {"noise", Noise, false, true},
  };
  for (const Case& c : cases) {
    SurfacePtr canvas = MakeCanvas(kWidth, kHeight);
    c.draw(ContextPtr(cairo_create(canvas.get())).get());
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePicture(canvas.get(), png)) << c.name;
    std::vector<uint8_t> again;
    EncodePicture(canvas.get(), again);
    EXPECT_EQ(png, again) << c.name << ": the same drawing gives the same bytes";
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(png[25] == kPngPalette, c.palette) << c.name << ": PNG colour type " << int(png[25]);

    const std::vector<uint8_t> whole = CairoPng(canvas.get());
    const RgbaPicture drawn = DecodeAsTheGame(whole), shown = DecodeAsTheGame(png);
    ASSERT_EQ(shown.width, kWidth) << c.name;
    ASSERT_EQ(shown.height, kHeight) << c.name;
    if (c.exact) {
      EXPECT_EQ(shown.pixels, drawn.pixels) << c.name;
    } else {
      ASSERT_GT(DistinctColours(drawn), 256u) << c.name << " must need more colours than a palette holds";
      EXPECT_TRUE(LooksTheSame(MeasureDifference(drawn, shown))) << c.name;
      EXPECT_LT(png.size(), whole.size()) << c.name;
    }
  }
}

TEST(PictureEncoding, ColourAboveItsCoverageStaysBrightInsteadOfTurningBlack) {
  // Colour emoji leave edge pixels whose premultiplied red exceeds their alpha
  // by a level; unpremultiplied, that is just over 255, which must not wrap to 0.
  SurfacePtr canvas = MakeCanvas(4, 4);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(canvas.get()));
  for (int i = 0; i < 16; ++i) data[i] = 169u << 24 | 170u << 16 | 2u << 8 | 2u;
  cairo_surface_mark_dirty(canvas.get());
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodePicture(canvas.get(), png));
  const RgbaPicture shown = DecodeAsTheGame(png);
  ASSERT_EQ(shown.pixels.size(), 64u);
  EXPECT_EQ(shown.pixels[0], 255);
  EXPECT_EQ(shown.pixels[3], 169);
}

TEST(PictureDifference, CountsWhatShowsOverAnyBackground) {
  RgbaPicture drawn{10, 10, std::vector<uint8_t>(400, 255)};
  drawn.pixels[3] = 0;  // the first pixel fully transparent, white under it
  struct Case {
    const char* name;
    size_t byte;  // the one byte changed, and by how much
    int change;
    bool same;
  } cases[] = {
      {"a colour under full transparency", 0, -200, true},
      {"a small step in one pixel", 4, -kSmallStep, true},
      {"a larger step in one pixel of a hundred", 4, -kSmallStep - 1, true},
      {"the coverage of an edge pixel", 7, -60, false},
      {"a pixel turned black", 4, -255, false},
  };
  for (const Case& c : cases) {
    RgbaPicture encoded = drawn;
    encoded.pixels[c.byte] = uint8_t(encoded.pixels[c.byte] + c.change);
    EXPECT_EQ(LooksTheSame(MeasureDifference(drawn, encoded)), c.same) << c.name;
  }
  RgbaPicture twoOff = drawn;
  twoOff.pixels[4] = twoOff.pixels[8] = 255 - kSmallStep - 1;
  EXPECT_FALSE(LooksTheSame(MeasureDifference(drawn, twoOff))) << "two pixels of a hundred off by more than a step";
  EXPECT_TRUE(std::isinf(MeasureDifference(drawn, drawn).psnr));
}

}  // namespace
}  // namespace pack
