// The canvas fit of the UI root's screen cases against a 720 x 1280 reference.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine::test {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
  ScaleMatch match;  // the branch the UI root's screen fit picks for this screen
  // Pixels per canvas unit: Height divides the screen height by 1280 (2048 / 1280 = 1.6), Width
  // divides the screen width by 720 (1080 / 720 = 1.5).
  float scale;
  // The screen size divided by scale, so the matched side equals the reference and the other side
  // follows: 1536 / 1.6 = 960 by 2048 / 1.6 = 1280.
  Vec2 canvasSize;
};

const ScreenCase kScreens[] = {
    {"1080x1920", 1080, 1920, ScaleMatch::Height, 1.5f, {720, 1280}},
    {"1080x2340", 1080, 2340, ScaleMatch::Width, 1.5f, {720, 1560}},
    {"1536x2048", 1536, 2048, ScaleMatch::Height, 1.6f, {960, 1280}},
};

class CanvasScalerTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScalerTest, ScaleCanvasSizeAndCamera) {
  const ScreenCase& c = GetParam();
  OffscreenScene scene(c.width, c.height);
  Camera* camera = Node::Create("Main Camera")->AddComponent<Camera>();
  Node* canvas = Node::Create("Canvas");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  EXPECT_EQ(scaler->ReferenceResolution(), Vec2(720, 1280));
  scaler->SetMatch(c.match);
  EXPECT_FLOAT_EQ(scaler->ScaleFactor(), c.scale);
  EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-3);
  EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-3);
  // The test never sets this on the camera, so the value has to come from the canvas fit.
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), c.scale);
  // The screen's top-right corner is the canvas's top-right corner.
  const Vec3 corner = ScreenToWorld({float(c.width), float(c.height)});
  EXPECT_NEAR(corner.x, c.canvasSize.x / 2, 1e-3);
  EXPECT_NEAR(corner.y, c.canvasSize.y / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScaler, SwitchingTheMatchAtRunTimeRefits) {
  OffscreenScene scene(1080, 2340);
  Node* canvas = Node::Create("Canvas");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetMatch(ScaleMatch::Height);
  // Matching the height makes the scale about 1.83, which leaves a canvas roughly 591 units wide,
  // narrower than the reference.
  EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 2340.0f / 1280.0f);
  EXPECT_NEAR(canvas->Size().y, 1280, 1e-3);
  // No frame runs between the switch and the check, so SetMatch itself must refit: the scale
  // becomes 1.5 and the height 2340 / 1.5 = 1560.
  scaler->SetMatch(ScaleMatch::Width);
  EXPECT_NEAR(canvas->Size().y, 1560, 1e-3);
}

}  // namespace
}  // namespace engine::test
