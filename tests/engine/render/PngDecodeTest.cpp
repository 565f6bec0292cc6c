// Pictures decoded straight into the renderers' format hold exactly the
// pixels SDL_image's loading and converting gives, for every kind of PNG the
// packer or a hand-made source may write.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "engine/render/PngDecode.h"

namespace engine::test {
namespace {

constexpr int kW = 7, kH = 5;  // odd sizes: rows are not a round number of words

// A 7 x 5 picture in the given libpng format, every pixel different, some
// see-through; palette pictures index a palette of eight colours with alpha.
std::vector<uint8_t> WritePng(png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kW;
  image.height = kH;
  image.format = format;
  const bool palette = format & PNG_FORMAT_FLAG_COLORMAP;
  std::vector<uint8_t> colormap;
  if (palette) {
    image.colormap_entries = 8;
    for (int i = 0; i < 8; ++i)
      colormap.insert(colormap.end(), {uint8_t(i * 30), uint8_t(255 - i * 20), 90, uint8_t(i * 36)});
  }
  const int channels = palette ? 1 : int(PNG_IMAGE_SAMPLE_CHANNELS(format));
  std::vector<uint8_t> pixels(size_t(kW * kH * channels));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = palette ? uint8_t(i % 8) : uint8_t(i * 37 + 11);
  png_alloc_size_t size = 0;
  EXPECT_TRUE(
      png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, palette ? colormap.data() : nullptr));
  std::vector<uint8_t> bytes(size);
  EXPECT_TRUE(
      png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, palette ? colormap.data() : nullptr))
      << image.message;
  return bytes;
}

SDL_Surface* LoadAndConvert(const std::vector<uint8_t>& bytes) {
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(loaded);
  return argb;
}

TEST(PngDecode, EveryKindOfPngGivesThePixelsOfLoadingAndConverting) {
  const struct {
    const char* kind;
    png_uint_32 format;
  } kinds[] = {{"colour with alpha", PNG_FORMAT_RGBA},
               {"colour", PNG_FORMAT_RGB},
               {"grey", PNG_FORMAT_GRAY},
               {"grey with alpha", PNG_FORMAT_GA},
               {"palette with alpha", PNG_FORMAT_RGBA_COLORMAP}};
  for (const auto& k : kinds) {
    const std::vector<uint8_t> bytes = WritePng(k.format);
    std::string error;
    SDL_Surface* direct = DecodePng(bytes.data(), bytes.size(), error);
    SDL_Surface* reference = LoadAndConvert(bytes);
    ASSERT_TRUE(direct) << k.kind << ": " << error;
    ASSERT_TRUE(reference) << k.kind;
    EXPECT_EQ(direct->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(direct->w, kW);
    ASSERT_EQ(direct->h, kH);
    for (int y = 0; y < kH; ++y)
      EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(direct->pixels) + y * direct->pitch,
                            static_cast<uint8_t*>(reference->pixels) + y * reference->pitch, kW * 4),
                0)
          << k.kind << ", row " << y;
    SDL_FreeSurface(direct);
    SDL_FreeSurface(reference);
  }
}

TEST(PngDecode, ADamagedPngIsRefusedWithItsReason) {
  std::vector<uint8_t> bytes = WritePng(PNG_FORMAT_RGBA);
  bytes.resize(bytes.size() / 2);  // the image data cut short
  std::string error;
  EXPECT_EQ(DecodePng(bytes.data(), bytes.size(), error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  const uint8_t notPng[] = {1, 2, 3, 4};
  EXPECT_EQ(DecodePng(notPng, sizeof notPng, error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::test
