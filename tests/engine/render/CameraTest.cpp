// Screen and world convert through the main camera: its scale, the stage
// centre and its position (which camera shakes move).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine::test {
namespace {

TEST(Camera, ConvertsBothWaysThroughScaleAndPosition) {
  OffscreenScene scene(90, 160);
  Camera* camera = Node::Create("Main Camera")->AddComponent<Camera>();
  camera->SetPixelsPerUnit(0.125f);  // 720 x 1280 units on 90 x 160 pixels
  ASSERT_EQ(Camera::Main(), camera);
  EXPECT_EQ(ScreenToWorld({45, 80}), Vec3(0, 0, 0));
  EXPECT_EQ(ScreenToWorld({90, 160}), Vec3(360, 640, 0));
  camera->GetNode()->SetLocalPosition({20, -8, 0});  // a shake offset
  EXPECT_EQ(ScreenToWorld({45, 80}), Vec3(20, -8, 0));
  const Vec2 back = WorldToScreen(ScreenToWorld({12, 34}));
  EXPECT_NEAR(back.x, 12, 1e-4);
  EXPECT_NEAR(back.y, 34, 1e-4);
}

TEST(Camera, ShakenCameraMovesThePicture) {
  OffscreenScene scene(64, 64);
  Node::Create("Main Camera")->AddComponent<Camera>();
  scene.AddImage("dot", {1, 0, 0, 1}, {4, 4});
  EXPECT_TRUE(IsNear(OffscreenScene::At(scene.Draw(), {0, 0}), {1, 0, 0, 1}));
  Camera::Main()->GetNode()->SetLocalPosition({10, 0, 0});
  const PixelBuffer shaken = scene.Draw();
  EXPECT_TRUE(IsNear(OffscreenScene::At(shaken, {0, 0}), {0, 0, 0, 1}));
  EXPECT_TRUE(IsNear(OffscreenScene::At(shaken, {-10, 0}), {1, 0, 0, 1}));
}

TEST(Camera, WithoutOneTheStageCentreIsTheOrigin) {
  OffscreenScene scene(100, 50);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(ScreenToWorld({50, 25}), Vec3(0, 0, 0));
  EXPECT_EQ(WorldToScreen({-50, 25, 0}), Vec2(0, 50));
}

}  // namespace
}  // namespace engine::test
