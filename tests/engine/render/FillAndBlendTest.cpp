// Filled images show the right share of the picture in the right place, and
// translucent images blend over what was drawn before them.
#include <gtest/gtest.h>

#include "tests/engine/render/OffscreenScene.h"

namespace engine::test {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// One fill setting with two probe points, one that must show the image and one that must stay
// background.
struct FillCase {
  const char* name;
  FillMethod method;
  // Horizontal fills start at the left for 0 and the right for 1; vertical ones at the bottom for
  // 0 and the top for 1. Radial fills use 0 for the bottom and 2 for the top.
  int origin;
  bool clockwise;
  float amount;
  Vec2 lit, dark;  // offsets from the image centre (the image is 40 x 40)
};

// The image spans -20 to 20 on each axis. A quarter filled from the left covers x from -20 to -10,
// so -15 is lit and -5 is dark. Full fills have no dark point inside, so their dark probe lies
// just outside the edge, at 21.
const FillCase kFills[] = {
    {"horizontalLeft25", FillMethod::Horizontal, 0, true, 0.25f, {-15, 0}, {-5, 0}},
    {"horizontalLeft50", FillMethod::Horizontal, 0, true, 0.5f, {-5, 0}, {5, 0}},
    {"horizontalRight25", FillMethod::Horizontal, 1, true, 0.25f, {15, 0}, {5, 0}},
    {"horizontalFull", FillMethod::Horizontal, 0, true, 1, {19, 19}, {21, 0}},
    {"verticalBottom25", FillMethod::Vertical, 0, true, 0.25f, {0, -15}, {0, -5}},
    {"verticalTop50", FillMethod::Vertical, 1, true, 0.5f, {0, 5}, {0, -5}},
    {"verticalFull", FillMethod::Vertical, 0, true, 1, {-19, 19}, {0, 21}},
    // From the bottom, clockwise (y up): through the lower-left quarter first.
    {"radialBottomClockwise25", FillMethod::Radial, 0, true, 0.25f, {-10, -10}, {10, -10}},
    {"radialBottomClockwise50", FillMethod::Radial, 0, true, 0.5f, {-10, 10}, {10, 10}},
    {"radialTopCounter25", FillMethod::Radial, 2, false, 0.25f, {-10, 10}, {10, 10}},
    {"radialFull", FillMethod::Radial, 0, true, 1, {10, 10}, {0, 21}},
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, ShowsItsShareInPlace) {
  OffscreenScene scene;
  Image* image = scene.AddImage("fill", kWhite, {40, 40});
  image->SetFillMethod(GetParam().method, GetParam().origin, GetParam().clockwise);
  image->SetFillAmount(GetParam().amount);
  const PixelBuffer pixels = scene.Draw();
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, GetParam().lit), kWhite));
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, GetParam().dark), kBlack));
  // The two probes check the place, this count checks the share. Half a pixel is added to sample
  // pixel centres, and the tolerance of 0.03 allows 48 of the 1600 pixels to differ, which leaves
  // room for the slanted edges of radial fills.
  int lit = 0;
  for (int y = -20; y < 20; ++y)
    for (int x = -20; x < 20; ++x) lit += OffscreenScene::At(pixels, {x + 0.5f, y + 0.5f}).r > 0.5f;
  EXPECT_NEAR(lit / 1600.0, GetParam().amount, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Fills, FillTest, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fill, ZeroShowsNothingAndAmountsClamp) {
  OffscreenScene scene;
  Image* image = scene.AddImage("fill", kWhite, {40, 40});
  image->SetFillMethod(FillMethod::Radial);
  image->SetFillAmount(0);
  EXPECT_TRUE(IsNear(OffscreenScene::At(scene.Draw(), {-10, -10}), kBlack));
  image->SetFillAmount(7);
  EXPECT_EQ(image->GetFillAmount(), 1);
  // NaN compares false with any bound, so an ordinary range check can let it through; it must end
  // up as an empty fill.
  image->SetFillAmount(std::nanf(""));
  EXPECT_EQ(image->GetFillAmount(), 0);
}

TEST(Blend, TranslucentImageMixesOverTheOneBelowInSiblingOrder) {
  OffscreenScene scene;
  // Red covers x from -20 to 10 and blue from -10 to 20, so they overlap around the centre and
  // each has a strip of its own.
  scene.AddImage("red", {1, 0, 0, 1}, {30, 30})->GetNode()->SetLocalPosition({-5, 0, 0});
  scene.AddImage("blue", {0, 0, 1, 0.5f}, {30, 30})->GetNode()->SetLocalPosition({5, 0, 0});
  const PixelBuffer pixels = scene.Draw();
  // Blue at half alpha over red gives 0.5 blue plus 0.5 red. At x = 15 it lies over the black
  // background instead, which leaves only 0.5 blue.
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, {0, 0}), {0.5f, 0, 0.5f, 1}));
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, {-15, 0}), {1, 0, 0, 1}));
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, {15, 0}), {0, 0, 0.5f, 1}));
}

TEST(Blend, ColourDoesNotPassToChildren) {
  OffscreenScene scene;
  // Alpha 0 hides the parent's own picture; the child must still appear in full green, while (15,
  // 15), covered by the parent alone, stays black.
  Image* parent = scene.AddImage("parent", {1, 0, 0, 0}, {40, 40});  // invisible
  scene.AddImage("child", {0, 1, 0, 1}, {10, 10}, parent->GetNode());
  const PixelBuffer pixels = scene.Draw();
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, {0, 0}), {0, 1, 0, 1}));
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, {15, 15}), {0, 0, 0, 1}));
}

}  // namespace
}  // namespace engine::test
