// Row and column layout: sibling order, inactive children skipped, child
// scale ignored, switched off leaves positions alone.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine::test {
namespace {

class LayoutGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = Node::Create("row");
    container->SetSize({200, 40});
    // Three different widths, so that a wrong order gives different edges and cannot pass
    // unnoticed.
    for (float w : {10.0f, 20.0f, 30.0f}) {
      Node* child = Node::Create("slot", container);
      child->SetSize({w, 10});
      children.push_back(child);
    }
    layout = container->AddComponent<LayoutGroup>();
    layout->SetSpacing(5);
  }
  // Left edge of a child in the container's local space.
  float Left(Node* n) const { return n->LocalPosition().x - n->Size().x * n->Pivot().x; }
  float Top(Node* n) const { return n->LocalPosition().y + n->Size().y * (1 - n->Pivot().y); }

  OffscreenScene scene;
  Node* container = nullptr;
  LayoutGroup* layout = nullptr;
  std::vector<Node*> children;
};

TEST_F(LayoutGroupTest, RowInSiblingOrderSkippingInactiveChildren) {
  layout->Rebuild();
  // The container is 200 wide about its origin, so the row starts at -100. The next edges add
  // width and spacing: -100 + 10 + 5 = -85, then -85 + 20 + 5 = -60.
  EXPECT_FLOAT_EQ(Left(children[0]), -100);
  EXPECT_FLOAT_EQ(Left(children[1]), -85);
  EXPECT_FLOAT_EQ(Left(children[2]), -60);
  EXPECT_FLOAT_EQ(Top(children[0]), 20) << "upper-left alignment";
  children[1]->SetActive(false);
  layout->Rebuild();
  // The inactive child gives up both its width and its spacing, so the third child moves into its
  // place.
  EXPECT_FLOAT_EQ(Left(children[2]), -85);
  children[1]->SetActive(true);
  // The order is now the 20-wide child first, which puts the 10-wide one at -100 + 20 + 5 = -75.
  children[1]->SetSiblingIndex(0);
  layout->Rebuild();
  EXPECT_FLOAT_EQ(Left(children[1]), -100);
  EXPECT_FLOAT_EQ(Left(children[0]), -75);
}

TEST_F(LayoutGroupTest, ChildScaleDoesNotMoveNeighbours) {
  layout->Rebuild();
  const float before = Left(children[2]);
  // If the scale counted, this child would take 35 units instead of 20 and push the third from -60
  // to -45.
  children[1]->SetLocalScale({1.75f, 1.75f, 1});
  layout->Rebuild();
  EXPECT_FLOAT_EQ(Left(children[2]), before);
}

TEST_F(LayoutGroupTest, ColumnWithCentredAlignment) {
  Node* column = Node::Create("column");
  column->SetSize({100, 100});
  Node* a = Node::Create("a", column);
  a->SetSize({20, 10});
  Node* b = Node::Create("b", column);
  b->SetSize({40, 30});
  auto* group = column->AddComponent<LayoutGroup>();
  group->SetVertical(true);
  group->SetChildAlignment(4);  // middle centre
  group->Rebuild();
  // No spacing is set on this group, so the block is 10 + 30 high. Its top is at 20, and the
  // second child starts 10 lower.
  EXPECT_FLOAT_EQ(Top(a), 20);  // block of 40 centred in 100
  EXPECT_FLOAT_EQ(Top(b), 10);
  EXPECT_FLOAT_EQ(a->LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(b->LocalPosition().x, 0);
}

TEST_F(LayoutGroupTest, LayoutPhaseRebuildsUntilSwitchedOff) {
  // From here the frame loop does the layout: this test never calls Rebuild, yet the row is in
  // place after one frame.
  InstallUi();
  FrameLoop::Instance().RunFrame(1.0 / 60);
  EXPECT_FLOAT_EQ(Left(children[1]), -85);
  layout->SetEnabled(false);
  children[1]->SetLocalPosition({42, 7, 0});  // a tween moving it
  FrameLoop::Instance().RunFrame(1.0 / 60);
  EXPECT_FLOAT_EQ(children[1]->LocalPosition().x, 42);
  EXPECT_FLOAT_EQ(children[1]->LocalPosition().y, 7);
}

}  // namespace
}  // namespace engine::test
