// The software replay leaves out a draw that cannot show: wholly off the
// stage, or wholly under a later opaque picture or fill. Anything that lets
// the lower draw show through keeps it, and the frame looks the same either way
// (to the rounding of the software path's copies).
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/render/Renderer.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/engine/render/PictureTestKit.h"
#include "tests/engine/render/PixelCompare.h"

namespace engine::test {
namespace {

// One arrangement of two pictures, with the number of draws the replay must leave out of it. The
// lower is a red 20 x 20 square at the centre unless placeLower moves it.
struct CullCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores, as gtest demands.
  const char* name;
  std::function<void(Node& lower)> placeLower;
  // Adds what is drawn over the lower picture.
  std::function<void(OffscreenScene&)> addUpper;
  // Compared for equality: a 0 case fails if a draw that still shows is dropped.
  uint64_t culled;
};

Image* AddPicture(OffscreenScene& scene, const char* name, std::shared_ptr<Sprite> picture, Vec2 size,
                  Color tint = {1, 1, 1, 1}) {
  Image* image = scene.AddImage(name, tint, size);
  image->SetSprite(std::move(picture));
  return image;
}

std::shared_ptr<Sprite> Opaque() { return FlatPicture("blue", 4, 4, {0, 0, 255, 255}); }

// Handle of the overlay AddClippedCover adds, 0 in the other cases. An overlay is not part of the
// scene, so TearDown has to remove it or it would cover later cases too.
int g_clippedCover = 0;

// Draws the upper picture through the renderer under a clip of 10 x 40 pixels.
void AddClippedCover(OffscreenScene&) {
  // The quad is 40 x 40 and would hide the lower picture entirely; only the clip, 10 wide against
  // the picture's 20, leaves its sides showing. The clip found on entry is put back afterwards.
  g_clippedCover = Display::AddOverlay([picture = Opaque()](Renderer& r) {
    SDL_Rect before{};
    const bool hadClip = r.Clip(before);
    const SDL_Rect clip{27, 12, 10, 40};
    r.SetClip(&clip);
    r.DrawQuad(r.TextureOf(*picture), {}, {-20, -20}, {20, 20}, {0, 0}, {1, 1}, {1, 1, 1, 1});
    r.SetClip(hadClip ? &before : nullptr);
  });
}

const CullCase kCases[] = {
    {"underAnOpaquePicture", [](Node&) {},
     [](OffscreenScene& s) {
       AddPicture(s, "upper", Opaque(), {30, 30});
     },
     1},
    {"underAnOpaqueFill", [](Node&) {},
     [](OffscreenScene& s) {
       // Only half a unit wider than the lower picture on each side.
       s.AddImage("upper", {0, 0, 1, 1}, {21, 21});
     },
     1},
    {"turnedUnderAnOpaquePicture",
     [](Node& n) {
       // Turned by 30 degrees, the square spans 20 x (cos 30 + sin 30), about 27.3, still inside
       // the 40 of the cover.
       n.SetLocalEuler({0, 0, 30});
     },
     [](OffscreenScene& s) {
       AddPicture(s, "upper", Opaque(), {40, 40});
     },
     1},
    {"quarterTurnedUnderAnOpaquePicture",
     [](Node& n) {
       n.SetLocalEuler({0, 0, 90});
     },
     [](OffscreenScene& s) {
       AddPicture(s, "upper", Opaque(), {40, 40});
     },
     1},
    {"offTheStage",
     [](Node& n) {
       n.SetLocalPosition({60, 0, 0});
     },
     [](OffscreenScene&) {}, 1},
    {"partlyCovered", [](Node&) {},
     [](OffscreenScene& s) {
       // The cover spans -3 to 27 across, so the lower picture shows from -10 to -3.
       AddPicture(s, "upper", Opaque(), {30, 30})->GetNode()->SetLocalPosition({12, 0, 0});
     },
     0},
    {"underATranslucentPicture", [](Node&) {},
     [](OffscreenScene& s) {
       AddPicture(s, "upper", Opaque(), {30, 30}, {1, 1, 1, 0.5f});
     },
     0},
    {"underAPictureWithSeeThroughPixels", [](Node&) {},
     [](OffscreenScene& s) {
       AddPicture(s, "upper", PatternPicture("pattern", 8, 8), {30, 30});
     },
     0},
    {"underATranslucentFill", [](Node&) {},
     [](OffscreenScene& s) {
       // 0.99 of 255 is about 252, just short of opaque.
       s.AddImage("upper", {0, 0, 1, 0.99f}, {30, 30});
     },
     0},
    {"underAClippedPicture", [](Node&) {}, AddClippedCover, 0},
    {"partlyOffTheStage",
     [](Node& n) {
       n.SetLocalPosition({30, 0, 0});
     },
     [](OffscreenScene&) {}, 0},
};

class ReplayCullingTest : public ::testing::TestWithParam<CullCase> {
  void TearDown() override { Display::RemoveOverlay(std::exchange(g_clippedCover, 0)); }
};

TEST_P(ReplayCullingTest, LeavesOutOnlyWhatCannotShow) {
  OffscreenScene scene;
  Image* lower = AddPicture(scene, "lower", FlatPicture("red", 4, 4, {255, 0, 0, 255}), {20, 20});
  GetParam().placeLower(*lower->GetNode());
  GetParam().addUpper(scene);
  Renderer& renderer = *Display::GetRenderer();
  renderer.SetReplayShortcuts(false);
  const PixelBuffer everything = scene.Draw();
  renderer.SetReplayShortcuts(true);
  // The count must come from the second frame alone.
  renderer.ResetCounters();
  const PixelBuffer culled = scene.Draw();
  EXPECT_EQ(renderer.CommandsCulled(), GetParam().culled);
  // The count alone would not tell if the wrong draw had been left out; the pixels do.
  EXPECT_LE(MaxChannelDelta(everything, culled), kBlendRounding) << "the frame changed";
}

INSTANTIATE_TEST_SUITE_P(Draws, ReplayCullingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
