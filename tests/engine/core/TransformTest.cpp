/*
 * Checks node geometry and child order: mapping points between parent and world, changing parents,
 * anchored layout, sibling indices and a parent scaled to zero. Each test makes its own World
 * before it creates nodes, then compares positions worked out by hand with what the nodes report.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

// The tolerance absorbs float rounding, since a rotation by 90 degrees seldom gives exact zeros.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

struct PointCase {
  const char* name;
  Vec3 euler, scale;
  Vec3 local, expectedWorld;
};

TEST(TransformTest, ParentTransformMapsChildPoints) {
  // Scale applies first, then rotation, then the parent's position of (100, 0, 0). In the last
  // case (10, 0, 0) scales to (20, 0, 0), turns to (0, -20, 0) and lands at (100, -20, 0).
  // Rotating first would give (100, -10, 0).
  const PointCase cases[] = {
      {"rotation about z", {0, 0, 90}, {1, 1, 1}, {10, 0, 0}, {100, 10, 0}},
      {"mirror about y", {0, 180, 0}, {1, 1, 1}, {10, 5, 0}, {90, 5, 0}},
      {"non-uniform scale", {0, 0, 0}, {2, 0.5f, 1}, {10, 10, 0}, {120, 5, 0}},
      {"scale then rotate", {0, 0, -90}, {2, 1, 1}, {10, 0, 0}, {100, -20, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Node* parent = Node::Create("Parent");
    parent->SetLocalPosition({100, 0, 0});
    parent->SetLocalEuler(c.euler);
    parent->SetLocalScale(c.scale);
    Node* child = Node::Create("Child", parent);
    child->SetLocalPosition(c.local);
    ExpectNear(child->WorldPosition(), c.expectedWorld);
    // The inverse mapping must lead back to the local point, which checks both directions with the
    // same numbers.
    ExpectNear(parent->WorldToLocalPoint(c.expectedWorld), c.local);
  }
}

TEST(TransformTest, ReparentKeepsWorldPositionUnderMovingParent) {
  World world;
  Node* street = Node::Create("Street");
  Node* brick = Node::Create("Brick");
  brick->SetLocalPosition({50, 200, 0});
  street->SetLocalPosition({-300, 0, 0});
  street->SetLocalScale({2, 2, 1});

  // By default the world position is kept, so the local one is recomputed: (50 + 300) / 2 = 175
  // and 200 / 2 = 100.
  brick->SetParent(street);
  ExpectNear(brick->WorldPosition(), {50, 200, 0});
  // From now on it scrolls with the street.
  street->SetLocalPosition({-400, 0, 0});
  // The local position stays (175, 100), so x becomes -400 + 2 * 175 = -50.
  ExpectNear(brick->WorldPosition(), {-50, 200, 0});

  // Keeping local values instead moves it on screen.
  Node* other = Node::Create("Other");
  other->SetLocalPosition({10, 10, 0});
  // With false the local (175, 100) is carried over unchanged, and the new parent's offset of (10,
  // 10) gives (185, 110).
  brick->SetParent(other, false);
  ExpectNear(brick->LocalPosition(), {175, 100, 0});
  ExpectNear(brick->WorldPosition(), {185, 110, 0});
}

TEST(TransformTest, AnchoredPositionFollowsAnchorsInParentRect) {
  World world;
  Node* panel = Node::Create("Panel");
  panel->SetSize({720, 1280});
  Node* bar = Node::Create("Bar", panel);
  bar->SetAnchors({0.5f, 1}, {0.5f, 1});  // top centre
  bar->SetAnchoredPosition({0, -100});
  // Local positions count from the panel's centre, so its top edge is at 1280 / 2 = 640 and the
  // bar sits 100 below it, at 540.
  ExpectNear(bar->LocalPosition(), {0, 540, 0});
  // A stretched child takes the parent's size plus its size delta.
  Node* veil = Node::Create("Veil", panel);
  veil->SetAnchors({0, 0}, {1, 1});
  veil->SetSizeDelta({0, 0});
  EXPECT_EQ(veil->Size(), (Vec2{720, 1280}));
  // Resizing the panel alone must update both children. The bar moves to 1920 / 2 - 100 = 860.
  panel->SetSize({1080, 1920});
  EXPECT_EQ(veil->Size(), (Vec2{1080, 1920}));
  ExpectNear(bar->LocalPosition(), {0, 860, 0});
}

TEST(TransformTest, SiblingIndexClampsToLastPlace) {
  World world;
  Node* parent = Node::Create("Parent");
  Node* a = Node::Create("A", parent);
  Node* b = Node::Create("B", parent);
  Node* c = Node::Create("C", parent);
  // With three children, 15 clamps to 2 and gives B, C, A. Then -3 clamps to 0 and gives C, B, A,
  // and moving b last gives C, A, B.
  a->SetSiblingIndex(15);
  EXPECT_EQ(parent->Child(2), a);
  EXPECT_EQ(a->SiblingIndex(), 2);
  c->SetSiblingIndex(-3);
  EXPECT_EQ(parent->Child(0), c);
  b->SetAsLastSibling();
  EXPECT_EQ(parent->Child(2), b);
  Node* d = Node::Create("D");
  // The last argument is the sibling index, so the order becomes C, D, A, B.
  d->SetParent(parent, true, 1);
  EXPECT_EQ(parent->Child(1), d);
  EXPECT_EQ(parent->FindChild("D"), d);
}

TEST(TransformTest, ZeroScaleGivesNoNaN) {
  World world;
  Node* parent = Node::Create("Flat");
  parent->SetLocalScale({0, 0, 0});
  Node* child = Node::Create("Child", parent);
  // Finding a local position here means dividing by a zero scale, which would give NaN or infinity
  // without a special case.
  child->SetWorldPosition({5, 5, 0});
  const Vec3 local = child->LocalPosition();
  EXPECT_FALSE(std::isnan(local.x) || std::isnan(local.y));
  // A zero scale collapses all children onto the parent's origin, so the requested (5, 5, 0) can't
  // be reached.
  ExpectNear(child->WorldPosition(), {0, 0, 0});
}

}  // namespace
