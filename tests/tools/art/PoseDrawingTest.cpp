/*
 * Draws poses with the kit from the real content folder and judges the pictures by their pixels.
 * Draw turns pose JSON into a cairo surface, and the small helpers read alpha and colour from it,
 * so the tests can measure where a figure stands, how much it covers and which parts are visible.
 * No reference images are involved, so the limits are loose enough for smooth edges. Changes to
 * the shipped characters, above all to the hero, can make these tests fail.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "tests/tools/art/ArtTestFiles.h"
#include "tools/pack/art/CharacterKit.h"
#include "tools/pack/art/PoseDrawing.h"

namespace pack {
namespace {

const std::filesystem::path kContent = CLOSECALL_CONTENT_DIR;

// A pose of the shipped kit, drawn as if its file sat in a level folder.
SurfacePtr Draw(const std::string& pose) {
  // The text comes from the argument, while the path only gives it a place in the content tree. A
  // failed load is reported here but still returns null, so callers must assert before using the
  // surface.
  std::string error;
  SurfacePtr surface = LoadPoseFile(kContent / "levels" / "Test.pose.json", pose, 0, error);
  EXPECT_TRUE(surface) << error;
  return surface;
}

// The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
// pixels. Coordinates are not checked against the size.
uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x];
}
int AlphaAt(cairo_surface_t* s, int x, int y) { return int(PixelAt(s, x, y) >> 24); }

// Searches upwards from the bottom and stops at the first row with a pixel more than half opaque,
// so faint edges do not count. Gives -1 if there is none.
int LowestOpaqueRow(cairo_surface_t* s) {
  for (int y = cairo_image_surface_get_height(s) - 1; y >= 0; --y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
      if (AlphaAt(s, x, y) > 128) return y;
  return -1;
}

// Opaque pixels within a few steps of an (unpremultiplied) colour.
int CountColour(cairo_surface_t* s, int r, int g, int b) {
  int count = 0;
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
      const uint32_t p = PixelAt(s, x, y);
      // cairo stores colours multiplied by alpha; at full alpha the stored value is the colour
      // itself, so it can be compared without dividing.
      if ((p >> 24) != 255) continue;
      // Up to 5 steps off per channel passes: for red 0x4a, which is 74, that is 69 to 79.
      if (std::abs(int(p >> 16 & 0xff) - r) < 6 && std::abs(int(p >> 8 & 0xff) - g) < 6 &&
          std::abs(int(p & 0xff) - b) < 6)
        ++count;
    }
  return count;
}

TEST(PoseDrawing, EveryCharacterOfTheKitDrawsInEachOfItsPoses) {
  std::string error;
  const auto kit = LoadCharacterKit(kContent, error);
  ASSERT_TRUE(kit) << error;
  // Guards against an empty kit, with which the loop below would pass without drawing anything.
  ASSERT_TRUE(kit->skins.contains("hero"));
  for (const auto& [id, skin] : kit->skins) {
    std::vector<std::string> poses;
    // A character without a rig has only the poses it brings itself; those with a rig are tried in
    // the same three bases.
    if (skin.rig.empty()) {
      for (const auto& [name, unused] : skin.animalPoses) poses.push_back(name);
    } else {
      poses = {"stand", "walkA", "lie"};
    }
    for (const auto& base : poses) {
      SCOPED_TRACE(id + " " + base);
      const SurfacePtr s = Draw(R"({"size": [300, 340], "character": ")" + id + R"(", "base": ")" + base + R"("})");
      ASSERT_TRUE(s);
      EXPECT_GT(LowestOpaqueRow(s.get()), 0) << "draws nothing";
    }
  }
}

TEST(PoseDrawing, FiguresStandOnTheGroundLineWhateverThePose) {
  for (const char* base : {"stand", "runA", "sit", "lie", "squat", "tumble"}) {
    SCOPED_TRACE(base);
    // The shadow is turned off so that the lowest opaque row belongs to the figure. With "at" at y
    // 300, that row must lie between 297 and 303.
    const SurfacePtr s = Draw(std::string(R"({"size": [360, 360], "character": "hero", "shadow": false, "base": ")") +
                              base + R"(", "at": [180, 300]})");
    ASSERT_TRUE(s);
    EXPECT_NEAR(LowestOpaqueRow(s.get()), 300, 3);
  }
}

TEST(PoseDrawing, MirrorFlipsTheFigureAboutItsPlace) {
  // The JSON is left without its closing brace, so that one copy can be closed as it is and the
  // other after adding "mirror".
  const std::string pose =
      R"({"size": [240, 320], "character": "hero", "base": "walkA", "gesture": "wave", "at": [120, 300])";
  const SurfacePtr right = Draw(pose + "}"), left = Draw(pose + R"(, "mirror": true})");
  ASSERT_TRUE(right && left);
  long difference = 0, coverage = 0;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) {
      // The figure's place, x 120, is the middle of the 240 columns, so column 0 pairs with 239
      // and 119 with 120.
      difference += std::abs(AlphaAt(right.get(), x, y) - AlphaAt(left.get(), 239 - x, y));
      coverage += AlphaAt(right.get(), x, y);
    }
  // Two blank pictures would match perfectly, and the division below needs a total above zero.
  ASSERT_GT(coverage, 0);
  EXPECT_LT(double(difference) / double(coverage), 0.02);
}

TEST(PoseDrawing, TheHeroHairIsAPartOfItsOwn) {
  // Hair colour #4a2c1d: on the head, gone when off, and alone when only the hair is drawn.
  const std::string pose = R"({"size": [240, 320], "character": "hero", "at": [120, 300], "hair": ")";
  // The shared text stops inside the "hair" value, and each ending completes it.
  const SurfacePtr on = Draw(pose + R"(on"})"), off = Draw(pose + R"(off"})"), only = Draw(pose + R"(only"})");
  ASSERT_TRUE(on && off && only);
  const int hair = CountColour(on.get(), 0x4a, 0x2c, 0x1d);
  EXPECT_GT(hair, 300);
  EXPECT_EQ(CountColour(off.get(), 0x4a, 0x2c, 0x1d), 0);
  // A tenth of leeway: with 400 hair pixels on the whole figure, the hair alone may have 360 to
  // 440.
  EXPECT_NEAR(CountColour(only.get(), 0x4a, 0x2c, 0x1d), hair, hair / 10);
  EXPECT_EQ(CountColour(only.get(), 0xff, 0x8a, 0x3d), 0) << "the shirt shows in the hair-only picture";
  // Shows that the shirt colour can be found in the full figure, which gives the zero above its
  // meaning.
  EXPECT_GT(CountColour(on.get(), 0xff, 0x8a, 0x3d), 500);
}

}  // namespace
}  // namespace pack
