// Hit-testing: every eligible graphic under the point, topmost first, through
// the full transform; degenerate transforms never hit.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Raycaster.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine::test {
namespace {

// Stage 100 x 100 without a camera: world (x, y) is screen (50 + x, 50 + y).
Vec2 Screen(Vec2 world) { return {50 + world.x, 50 + world.y}; }

// Searches the whole hit list, so a node counts as hit even when another graphic covers it.
bool Hits(Vec2 world, const Node* node) {
  for (Node* n : RaycastAll(Screen(world)))
    if (n == node) return true;
  return false;
}

struct HitCase {
  const char* name;
  Vec3 euler, scale;
  // World points. With rotated90 the 20-unit length runs up the y axis, so (0, 15) is inside,
  // while the width now reaches only 5 units to either side and (15, 0) is outside.
  Vec2 inside, outside;
};

// A 20 x 10 image with its pivot on its left edge, at the origin.
const HitCase kCases[] = {
    {"rotated90", {0, 0, 90}, {1, 1, 1}, {0, 15}, {15, 0}},
    {"mirrored", {0, 0, 0}, {-1, 1, 1}, {-15, 0}, {15, 0}},
    {"turnedAboutY", {0, 180, 0}, {1, 1, 1}, {-15, 0}, {15, 0}},
    {"nonUniform", {0, 0, 0}, {2, 3, 1}, {35, 12}, {45, 0}},
    {"zScaleZero", {0, 0, 0}, {1, 1, 0}, {15, 0}, {-5, 0}},
};

class HitTransformTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTransformTest, FollowsTheTransform) {
  OffscreenScene scene(100, 100);
  Node* node = scene.AddImage("target", {1, 1, 1, 1}, {20, 10})->GetNode();
  // With the pivot on the left edge the untransformed image covers x from 0 to 20, so turning or
  // mirroring it moves it to the other side of the origin. A centred pivot would hide that.
  node->SetPivot({0, 0.5f});
  node->SetLocalPosition({0, 0, 0});
  node->SetLocalEuler(GetParam().euler);
  // For nonUniform the image becomes 40 x 30, so (35, 12) is inside and x = 45 is past its end. A
  // z scale of 0 still leaves a full area in the plane and must hit.
  node->SetLocalScale(GetParam().scale);
  EXPECT_TRUE(Hits(GetParam().inside, node));
  EXPECT_FALSE(Hits(GetParam().outside, node));
}

INSTANTIATE_TEST_SUITE_P(Transforms, HitTransformTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, ZeroScaleGivesNoHit) {
  OffscreenScene scene(100, 100);
  for (Vec3 scale : {Vec3{0, 1, 1}, Vec3{1, 0, 1}, Vec3{0, 0, 0}}) {
    Node* node = scene.AddImage("flat", {1, 1, 1, 1}, {40, 40})->GetNode();
    node->SetLocalScale(scale);
    // The origin lies exactly on the collapsed image, the point most likely to be taken for a hit
    // when the transform has no inverse.
    EXPECT_FALSE(Hits({0, 0}, node));
    EXPECT_FALSE(Hits({0.0001f, 0}, node));
    node->Destroy();
  }
}

TEST(Raycast, TopmostFirstAcrossSiblingsAndNesting) {
  OffscreenScene scene(100, 100);
  Node* back = scene.AddImage("back", {1, 1, 1, 1}, {40, 40})->GetNode();
  Node* child = scene.AddImage("child", {1, 1, 1, 1}, {10, 10}, back)->GetNode();
  Node* plain = Node::Create("noGraphic", back);  // takes no hits of its own
  plain->SetSize({40, 40});
  Node* front = scene.AddImage("front", {1, 1, 1, 1}, {20, 20})->GetNode();
  // The result is the reverse of the drawing order: a child is drawn after its parent and a later
  // sibling after the whole tree of an earlier one.
  EXPECT_EQ(RaycastAll(Screen({0, 0})), (std::vector<Node*>{front, child, back}));
  // This point is outside the front image (10 units each way) and the child (5 units). It is
  // inside the node without a graphic, which still must not appear.
  EXPECT_EQ(RaycastAll(Screen({15, 15})), (std::vector<Node*>{back}));
  front->SetSiblingIndex(0);  // now drawn first, so below the other tree
  EXPECT_EQ(RaycastAll(Screen({0, 0})), (std::vector<Node*>{child, back, front}));
}

TEST(Raycast, EligibilityIgnoresAlphaButNotFlagsOrActivity) {
  OffscreenScene scene(100, 100);
  Image* image = scene.AddImage("veil", {0, 0, 0, 0}, {40, 40});
  Node* node = image->GetNode();
  EXPECT_TRUE(Hits({0, 0}, node)) << "a transparent image still catches taps";
  image->SetRaycastTarget(false);
  EXPECT_FALSE(Hits({0, 0}, node));
  // Each switch is turned back on before the next is tried, so every miss has a single cause.
  image->SetRaycastTarget(true);
  image->SetEnabled(false);
  EXPECT_FALSE(Hits({0, 0}, node));
  image->SetEnabled(true);
  node->SetActive(false);
  EXPECT_FALSE(Hits({0, 0}, node));
  node->SetActive(true);
  node->Destroy();
  // No frame runs after Destroy, so the node must leave the hit list at once.
  EXPECT_TRUE(RaycastAll(Screen({0, 0})).empty());
}

TEST(Raycast, FollowsTheShakenCamera) {
  OffscreenScene scene(100, 100);
  Camera* camera = Node::Create("Main Camera")->AddComponent<Camera>();
  camera->SetPixelsPerUnit(2);
  Node* node = scene.AddImage("button", {1, 1, 1, 1}, {10, 10})->GetNode();
  node->SetLocalPosition({20, 0, 0});  // screen x 50 + 40 at 2 px per unit
  EXPECT_EQ(RaycastAll({90, 50}), (std::vector<Node*>{node}));
  // Moving the camera 20 units puts the button at the screen centre. Screen x 90 now means world x
  // 20 + 40 / 2 = 40, beyond the button's 15 to 25.
  camera->GetNode()->SetLocalPosition({20, 0, 0});
  EXPECT_TRUE(RaycastAll({90, 50}).empty());
  EXPECT_EQ(RaycastAll({50, 50}), (std::vector<Node*>{node}));
}

}  // namespace
}  // namespace engine::test
