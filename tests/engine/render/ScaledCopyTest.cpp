// On the software renderer a picture drawn at one size and tint frame after
// frame is drawn from a copy already scaled and tinted so (a translucent fill
// too): the pixels must be the ones the general path gives, however it is
// tinted, placed or resized.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/engine/render/PictureTestKit.h"
#include "tests/engine/render/PixelCompare.h"
#include "tests/engine/render/WindowScene.h"

namespace engine::test {
namespace {

// The frame as the general path draws it; the copies made so far stay.
PixelBuffer DrawnScaled() {
  Renderer& renderer = *Display::GetRenderer();
  renderer.SetReplayShortcuts(false);
  Display::DrawNow();
  renderer.SetReplayShortcuts(true);
  PixelBuffer pixels;
  Display::ReadStage(pixels);
  return pixels;
}

// Drawn until every copy is made: a frame makes at most a stage's worth of
// copies, so a scene of several pictures takes a frame or two more.
PixelBuffer DrawnSteadily(OffscreenScene& scene) {
  for (int i = 1; i < ScaledCopyCache::kSteadyFrames + 2; ++i) scene.Draw();
  return scene.Draw();
}

struct CopyCase {
  const char* name;
  int pictureW, pictureH;  // 0: a flat colour
  Vec2 size, position;
  Color tint;
  bool linear;  // the window's smooth scaling instead of the headless default
};

const CopyCase kCopies[] = {
    {"shrunk", 64, 48, {23, 17}, {0, 0}, {1, 1, 1, 1}, false},
    {"enlarged", 16, 16, {37, 29}, {3.4f, -2.7f}, {1, 1, 1, 1}, false},
    {"tinted", 64, 48, {23, 17}, {0, 0}, {1, 0.5f, 0.2f, 1}, false},
    {"translucent", 64, 48, {23, 17}, {0, 0}, {1, 1, 1, 0.5f}, false},
    {"partlyOffTheStage", 40, 40, {50, 30}, {-30, 25}, {1, 1, 1, 1}, false},
    {"largerThanTheStage", 120, 100, {90, 75}, {-9.5f, 4}, {1, 1, 1, 1}, false},
    {"smoothlyShrunk", 64, 48, {23, 17}, {0, 0}, {0.7f, 1, 1, 0.8f}, true},
    {"smoothlyEnlarged", 16, 16, {37, 29}, {0.5f, 0.5f}, {1, 1, 1, 1}, true},
    {"translucentFill", 0, 0, {23.5f, 17.2f}, {0.3f, 0}, {1, 0.5f, 0.2f, 0.4f}, false},
};

class ScaledCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(ScaledCopyTest, DrawsThePixelsOfTheScaledDraw) {
  const CopyCase& c = GetParam();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, c.linear ? "1" : "0");
  OffscreenScene scene;
  Image* backdrop = scene.AddImage("backdrop", {0.2f, 0.4f, 0.3f, 1}, {64, 64});
  backdrop->SetSprite(PatternPicture("backdrop", 8, 8));  // scaled and under the picture too
  const std::shared_ptr<Sprite> picture = c.pictureW ? PatternPicture("picture", c.pictureW, c.pictureH) : nullptr;
  // Its twin: the same picture at the same size in another tint.
  const Color twinTint{c.tint.r * 0.5f, c.tint.g, 1 - c.tint.b * 0.5f, c.tint.a};
  for (const auto& [tint, place] : {std::pair{c.tint, c.position}, std::pair{twinTint, Vec2{-c.position.y, 12}}}) {
    Image* image = scene.AddImage("picture", tint, c.size);
    if (picture) image->SetSprite(picture);
    image->GetNode()->SetLocalPosition({place.x, place.y, 0});
  }
  const PixelBuffer scaled = DrawnScaled();
  const PixelBuffer copied = DrawnSteadily(scene);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  EXPECT_EQ(Display::GetRenderer()->ScaledCopies()->Made(), 3u);
  EXPECT_LE(MaxChannelDelta(scaled, copied), kBlendRounding);
}

INSTANTIATE_TEST_SUITE_P(Copies, ScaledCopyTest, ::testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture whose size is animated keeps no copy while it changes (it is
// copied afresh into the scratch copy each frame), draws right all along, and
// gets its copy once it keeps a size.
TEST(ScaledCopy, ASizeAnimatedPictureIsCopiedAfreshUntilItSettles) {
  OffscreenScene scene;
  Image* image = scene.AddImage("picture", {1, 1, 1, 1}, {10, 10});
  image->SetSprite(PatternPicture("picture", 48, 48));
  const ScaledCopyCache& copies = *Display::GetRenderer()->ScaledCopies();
  for (int frame = 0; frame < 12; ++frame) {
    image->GetNode()->SetSize({10.0f + 3.5f * float(frame), 10.0f + 2.0f * float(frame)});
    const PixelBuffer copied = scene.Draw();
    EXPECT_LE(MaxChannelDelta(DrawnScaled(), copied), kBlendRounding) << "frame " << frame;
  }
  EXPECT_EQ(copies.Made(), 0u);
  const PixelBuffer settled = DrawnSteadily(scene);
  EXPECT_EQ(copies.Made(), 1u);
  EXPECT_LE(MaxChannelDelta(DrawnScaled(), settled), kBlendRounding);
}

// A picture that goes (its level closed) takes its copies along at once,
// not after they have gone unused for a while.
TEST(ScaledCopy, APictureLetGoFreesItsCopies) {
  OffscreenScene scene;
  Image* image = scene.AddImage("picture", {1, 1, 1, 1}, {10, 10});
  image->SetSprite(PatternPicture("picture", 48, 48));
  const ScaledCopyCache& copies = *Display::GetRenderer()->ScaledCopies();
  DrawnSteadily(scene);
  ASSERT_EQ(copies.Bytes(), size_t(10 * 10 * 4));
  image->ClearSprite();  // the only holder of the picture
  EXPECT_EQ(copies.Bytes(), 0u);
}

// An opaque picture fading in, and a dimming fill, are drawn from one copy
// each, at full alpha, given each frame's alpha as they are drawn.
TEST(ScaledCopy, FadingOpaquePicturesAndFillsKeepOneCopy) {
  OffscreenScene scene;
  Image* picture = scene.AddImage("opaque", {1, 0.8f, 0.6f, 0}, {37, 29});
  picture->SetSprite(
      QuarterPicture("opaque", {{200, 30, 40, 255}, {20, 180, 60, 255}, {30, 40, 220, 255}, {240, 230, 20, 255}}));
  Image* fill = scene.AddImage("dim", {0.2f, 0.1f, 0.3f, 0}, {50, 40});
  const ScaledCopyCache& copies = *Display::GetRenderer()->ScaledCopies();
  for (int frame = 0; frame < 12; ++frame) {
    const float alpha = float(frame) / 11;
    picture->SetColor({1, 0.8f, 0.6f, alpha});
    fill->SetColor({0.2f, 0.1f, 0.3f, alpha * 0.6f});
    const PixelBuffer copied = scene.Draw();
    EXPECT_LE(MaxChannelDelta(DrawnScaled(), copied), kBlendRounding) << "frame " << frame;
  }
  EXPECT_EQ(copies.Made(), 2u);
}

// A picture larger than the stage, panned across it (a panorama), is copied
// the first frame it shows (SDL would scale all of it every frame), keeps its
// one copy wherever it is and draws right all along.
TEST(ScaledCopy, APannedPictureLargerThanTheStageKeepsOneCopy) {
  OffscreenScene scene;
  Image* image = scene.AddImage("panorama", {1, 1, 1, 1}, {150, 80});
  image->SetSprite(PatternPicture("panorama", 220, 128));
  const ScaledCopyCache& copies = *Display::GetRenderer()->ScaledCopies();
  for (int frame = 0; frame < 12; ++frame) {
    image->GetNode()->SetLocalPosition({40 - 7.3f * float(frame), 0, 0});
    const PixelBuffer copied = scene.Draw();
    EXPECT_EQ(copies.Made(), 1u) << "frame " << frame;
    EXPECT_LE(MaxChannelDelta(DrawnScaled(), copied), kBlendRounding) << "frame " << frame;
  }
  EXPECT_EQ(copies.Hits(), 12u);
}

// A turned picture that keeps its turn and place is drawn from a copy of the
// texels its triangles pick, a tinted one taking its tint as it is drawn; one
// reaching past the stage's edge is drawn through the scratch copy instead.
TEST(ScaledCopy, ATurnedPictureDrawsThePixelsOfItsTriangles) {
  OffscreenScene scene;
  const std::shared_ptr<Sprite> picture = PatternPicture("turned", 48, 32);
  struct Turned {
    Color tint;
    Vec2 place;
  };
  for (const Turned& t : {Turned{{1, 1, 1, 1}, {3.3f, -2.6f}}, Turned{{1, 0.5f, 0.2f, 0.8f}, {-12, 14}},
                          Turned{{1, 1, 1, 1}, {-30, -25}}}) {
    Image* image = scene.AddImage("turned", t.tint, {30, 20});
    image->SetSprite(picture);
    image->GetNode()->SetLocalPosition({t.place.x, t.place.y, 0});
    image->GetNode()->SetLocalEuler({0, 0, 30});
  }
  const PixelBuffer scaled = DrawnScaled();
  EXPECT_LE(MaxChannelDelta(scaled, DrawnSteadily(scene)), kBlendRounding);
  EXPECT_EQ(Display::GetRenderer()->ScaledCopies()->Made(), 2u);
}

// Pictures turning every frame, of several sizes and tints, share one scratch
// copy within a frame, those reaching past an edge of the stage (each edge,
// a corner, two edges at once) with only their part on it: each must come
// out as the general path, clipped at the stage's edge, draws it.
TEST(ScaledCopy, PicturesTurningEveryFrameDrawAsTheGeneralPathDoes) {
  OffscreenScene scene;
  const std::shared_ptr<Sprite> picture = PatternPicture("turning", 48, 32);
  struct Turning {
    Color tint;
    Vec2 size, place;
  };
  std::vector<Image*> images;
  for (const Turning& t :
       {Turning{{1, 1, 1, 1}, {20, 14}, {-8, 20}}, Turning{{1, 0.5f, 0.2f, 0.8f}, {30, 20}, {6, -12}},
        Turning{{0.3f, 1, 1, 0.6f}, {16, 24}, {8, 2}}, Turning{{1, 1, 1, 1}, {30, 20}, {-31.4f, 3.2f}},
        Turning{{1, 0.5f, 0.2f, 0.8f}, {30, 20}, {30.6f, -4.7f}}, Turning{{1, 1, 1, 1}, {24, 16}, {2.3f, 31.7f}},
        Turning{{1, 1, 1, 0.7f}, {24, 16}, {-5.2f, -30.9f}}, Turning{{1, 1, 1, 1}, {26, 18}, {29.3f, 28.6f}},
        Turning{{1, 1, 1, 1}, {96, 10}, {0.4f, -17.5f}}}) {
    Image* image = scene.AddImage("turning", t.tint, t.size);
    image->SetSprite(picture);
    image->GetNode()->SetLocalPosition({t.place.x, t.place.y, 0});
    images.push_back(image);
  }
  for (int frame = 0; frame < 10; ++frame) {
    for (size_t i = 0; i < images.size(); ++i)
      images[i]->GetNode()->SetLocalEuler({0, 0, 17.0f + 11.3f * float(frame) * float(i + 1)});
    const PixelBuffer turned = scene.Draw();
    EXPECT_LE(MaxChannelDelta(DrawnScaled(), turned), kBlendRounding) << "frame " << frame;
  }
  EXPECT_EQ(Display::GetRenderer()->ScaledCopies()->Made(), 0u);
}

// Mirrored and quarter-turned pictures take SDL's rotating path, from copies
// scaled as it scales them first: to the pixel, frame after frame.
TEST(ScaledCopy, MirroredAndTurnedPicturesDrawAsTheyDid) {
  OffscreenScene scene;
  Image* mirrored = scene.AddImage("mirrored", {1, 1, 1, 1}, {30, 20});
  mirrored->SetSprite(PatternPicture("mirrored", 48, 32));
  mirrored->GetNode()->SetLocalScale({-1, 1, 1});
  Image* turned = scene.AddImage("turned", {1, 1, 1, 1}, {30, 20});
  turned->SetSprite(PatternPicture("turned", 48, 32));
  turned->GetNode()->SetLocalEuler({0, 0, 90});
  const PixelBuffer scaled = DrawnScaled();
  EXPECT_EQ(MaxChannelDelta(scaled, DrawnSteadily(scene)), 0);
  EXPECT_EQ(Display::GetRenderer()->ScaledCopies()->Made(), 2u);
}

TEST(ScaledCopy, ResizingTheWindowDropsTheCopiesAndMakesThemAtTheNewSize) {
  WindowScene window(45, 80);
  if (!window.open || !Display::GetRenderer()->ScaledCopies()) GTEST_SKIP() << "no software window can be opened here";
  Node* node = Node::Create("picture");
  node->SetSize({20, 30});
  node->AddComponent<Image>()->SetSprite(PatternPicture("picture", 64, 64));
  const ScaledCopyCache& copies = *Display::GetRenderer()->ScaledCopies();
  for (int i = 0; i < ScaledCopyCache::kSteadyFrames; ++i) Display::DrawNow();
  EXPECT_EQ(copies.Bytes(), size_t(20 * 30 * 4));

  SDL_SetWindowSize(Display::Window(), 90, 160);
  SDL_PumpEvents();
  Display::DrawNow();
  EXPECT_EQ(copies.Bytes(), 0u) << "the old size's copy was kept";
  for (int i = 1; i < ScaledCopyCache::kSteadyFrames; ++i) Display::DrawNow();
  EXPECT_EQ(copies.Made(), 2u);
  EXPECT_EQ(copies.Bytes(), size_t(40 * 60 * 4));
  PixelBuffer copied;
  Display::ReadStage(copied);
  EXPECT_EQ(copied.width, 90);
  EXPECT_LE(MaxChannelDelta(DrawnScaled(), copied), kBlendRounding);
}

}  // namespace
}  // namespace engine::test
