// A quad lands where its node's full transform puts it, rotation about x or y
// included (shown as a squash or a mirror).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteProvider.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/engine/render/PictureTestKit.h"

namespace engine::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

struct TransformCase {
  const char* name;
  Vec3 euler;
  Vec3 scale;
  std::vector<Vec2> lit;   // world points the quad must cover
  std::vector<Vec2> dark;  // world points it must leave alone
};

// The quad is 20 x 10 with its pivot on its left edge, placed at the centre.
const TransformCase kCases[] = {
    {"plain", {0, 0, 0}, {1, 1, 1}, {{1, 0}, {19, 4}, {19, -4}}, {{-1, 0}, {21, 0}, {10, 6}}},
    {"rotated90", {0, 0, 90}, {1, 1, 1}, {{0, 1}, {4, 19}, {-4, 19}}, {{10, 0}, {0, -2}, {0, 21}}},
    {"rotated45", {0, 0, 45}, {1, 1, 1}, {{7, 7}, {13, 13}}, {{14, 0}, {0, 14}}},
    {"mirroredX", {0, 0, 0}, {-1, 1, 1}, {{-1, 0}, {-19, 4}}, {{1, 0}, {-21, 0}}},
    {"turnedAboutY", {0, 180, 0}, {1, 1, 1}, {{-1, 0}, {-19, 4}}, {{1, 0}, {-21, 0}}},
    {"squashedAboutX", {60, 0, 0}, {1, 1, 1}, {{10, 2}, {10, -2}}, {{10, 3.5f}, {10, -3.5f}}},
    {"nonUniform", {0, 0, 0}, {1.5f, 0.5f, 1}, {{29, 2}, {1, -2}}, {{31, 0}, {15, 3.5f}}},
};

class QuadTransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(QuadTransformTest, CoversExactlyWhatTheTransformSays) {
  OffscreenScene scene;
  Image* quad = scene.AddImage("quad", kRed, {20, 10});
  quad->GetNode()->SetPivot({0, 0.5f});
  quad->GetNode()->SetLocalPosition({0, 0, 0});
  quad->GetNode()->SetLocalEuler(GetParam().euler);
  quad->GetNode()->SetLocalScale(GetParam().scale);
  const PixelBuffer pixels = scene.Draw();
  for (Vec2 p : GetParam().lit) EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, p), kRed)) << p.x << "," << p.y;
  for (Vec2 p : GetParam().dark) EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, p), kBlack)) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Transforms, QuadTransformTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuadTransform, ChildFollowsParentAndZeroScaleDrawsNothing) {
  OffscreenScene scene;
  Image* parent = scene.AddImage("parent", {0, 0, 1, 1}, {10, 10});
  parent->GetNode()->SetLocalPosition({-20, 0, 0});
  parent->GetNode()->SetLocalEuler({0, 0, 90});
  Image* child = scene.AddImage("child", kRed, {4, 4}, parent->GetNode());
  child->GetNode()->SetLocalPosition({10, 0, 0});  // 10 along the parent's x, which points up
  Image* flat = scene.AddImage("flat", kRed, {30, 30});
  flat->GetNode()->SetLocalPosition({20, 0, 0});
  flat->GetNode()->SetLocalScale({0, 1, 1});
  const PixelBuffer pixels = scene.Draw();
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, {-20, 10}), kRed));
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, {20, 0}), kBlack));
}

// A picture turned by a quarter shows as one turned a hair less does: the
// turn and any mirror reach its pixels, not only its outline.
TEST(QuadTransform, AQuarterTurnedPictureShowsAsOneTurnedAHairLess) {
  auto picture = QuarterPicture("quarters", {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}});
  SpriteProvider::Set([&](std::string_view) { return picture; });
  struct Case {
    float turn;
    Vec3 scale;
  };
  for (const Case& c : {Case{90, {1, 1, 1}}, Case{-90, {1, 1, 1}}, Case{270, {1, 1, 1}}, Case{90, {-1, 1, 1}},
                        Case{90, {1, -1, 1}}, Case{-90, {-1, 1, 1}}}) {
    SCOPED_TRACE(std::to_string(c.turn) + " turned, scale " + std::to_string(c.scale.x) + "," +
                 std::to_string(c.scale.y));
    auto draw = [&](float turn) {
      OffscreenScene scene;
      Image* quad = scene.AddImage("quad", {1, 1, 1, 1}, {20, 10});
      quad->SetSprite(std::string("quarters"));
      quad->GetNode()->SetLocalEuler({0, 0, turn});
      quad->GetNode()->SetLocalScale(c.scale);
      return scene.Draw();
    };
    const PixelBuffer exact = draw(c.turn), nearly = draw(c.turn - 0.5f);
    for (Vec2 p : {Vec2{-2.5f, -5}, Vec2{2.5f, -5}, Vec2{-2.5f, 5}, Vec2{2.5f, 5}}) {
      const Color a = OffscreenScene::At(exact, p), b = OffscreenScene::At(nearly, p);
      EXPECT_TRUE(IsNear(a, b, 0.1f)) << "at " << p.x << "," << p.y << ": " << a.r << " " << a.g << " " << a.b
                                      << " against " << b.r << " " << b.g << " " << b.b;
    }
  }
  SpriteProvider::Set(nullptr);
}

}  // namespace
}  // namespace engine::test
