// On the software renderer the draws a frame begins with, alike for a few
// frames, are copied from one settled picture of them: every frame must still
// show what the general path draws, the moment any of those draws changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/engine/render/PictureTestKit.h"
#include "tests/engine/render/PixelCompare.h"

namespace engine::test {
namespace {

constexpr int kFrames = 16, kRetintedFrame = 10;

struct LayerCase {
  const char* name;
  int moving;  // which of the three pictures, bottom first, moves every frame
};

class SettledLayerTest : public ::testing::TestWithParam<LayerCase> {};

// Three pictures, the bottom one covering the stage (scaled and tinted, so it
// takes a copy first); one moves every frame, and the one above the bottom
// is tinted anew once. Only the draws under the moving one may settle.
TEST_P(SettledLayerTest, DrawsWhatTheGeneralPathDrawsFrameForFrame) {
  const LayerCase& c = GetParam();
  OffscreenScene scene(72, 128);
  Image* pictures[3] = {scene.AddImage("backdrop", {0.9f, 0.8f, 1, 1}, {72, 128}),
                        scene.AddImage("middle", {1, 1, 1, 0.8f}, {30, 40}),
                        scene.AddImage("top", {1, 1, 1, 1}, {21, 17})};
  pictures[0]->SetSprite(PatternPicture("backdrop", 9, 16));
  pictures[1]->SetSprite(PatternPicture("middle", 24, 24));
  pictures[2]->SetSprite(PatternPicture("top", 16, 16));
  Renderer& renderer = *Display::GetRenderer();
  auto drawFrame = [&](int frame) {
    pictures[c.moving]->GetNode()->SetLocalPosition({-20 + 3.0f * float(frame), 10 - 2.0f * float(frame), 0});
    pictures[1]->SetColor(frame < kRetintedFrame ? Color{1, 1, 1, 0.8f} : Color{0.4f, 1, 0.6f, 0.8f});
    return scene.Draw();
  };
  std::vector<PixelBuffer> settled;
  std::vector<size_t> settledDraws;
  for (int frame = 0; frame < kFrames; ++frame) {
    settled.push_back(drawFrame(frame));
    settledDraws.push_back(renderer.SettledDraws());
  }
  renderer.SetReplayShortcuts(false);
  for (int frame = 0; frame < kFrames; ++frame)
    EXPECT_LE(MaxChannelDelta(drawFrame(frame), settled[size_t(frame)]), kBlendRounding) << "frame " << frame;
  // Settled before the retint, and again after it.
  EXPECT_EQ(settledDraws[kRetintedFrame - 1], size_t(c.moving));
  EXPECT_LE(settledDraws[kRetintedFrame], size_t(std::min(c.moving, 1)));
  EXPECT_EQ(settledDraws.back(), size_t(c.moving));
}

const LayerCase kLayers[] = {{"topMoves", 2}, {"middleMoves", 1}, {"backdropMoves", 0}};

INSTANTIATE_TEST_SUITE_P(Layers, SettledLayerTest, ::testing::ValuesIn(kLayers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
