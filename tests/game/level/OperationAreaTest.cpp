// Operation areas under real taps and drops: acceptance, the order of their
// effects, and events passed on to the areas underneath.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Window_Bag.h"
#include "tests/game/level/LevelFixture.h"

namespace leveltest {
namespace {

class OperationAreaTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    StartLevel(0);
  }
  // A failed assertion here leaves only this helper, not the test that called it, so the test
  // would run on without a selected key.
  void SelectKey() {
    Bag()->GetItem("TKey");
    Tap(Slot("TKey")->GetNode());
    ASSERT_TRUE(Bag()->IsSelect("TKey"));
  }
};

TEST_F(OperationAreaTest, ARefusedTapRunsTheAcceptingAreaBelowIt) {
  Tap(Find("Upper"));
  EXPECT_EQ(Level()->calls, std::vector<std::string>{"Plain(lower)"});
  EXPECT_FALSE(Find("MarkLower")->ActiveSelf());
  EXPECT_EQ(Played("effect_gameclick"), 1) << "the lower area's sound, once";
}

// The argument has an underscore of its own and must reach the handler as "a_b", not cut at that
// underscore.
TEST_F(OperationAreaTest, AnAreaHandsItsLevelTheOperationNameAndArgumentWhole) {
  OpenLevel(2);
  Tap(Find("Room/Split"));
  EXPECT_EQ(Level()->calls, std::vector<std::string>{"Plain(a_b)"});
  EXPECT_TRUE(Level()->Recorded("Plain_Two"));
}

// No key is selected, so the top area refuses. The tap goes down to the first area that accepts
// and stops there, which is why a single call is recorded.
TEST_F(OperationAreaTest, OnlyTheUpperOfTwoAcceptingAreasBelowARefusingOneRuns) {
  Tap(Find("Top"));
  EXPECT_EQ(Level()->calls, std::vector<std::string>{"Plain(middle)"});
}

// These are the two areas that refuse in the tests above. With the key selected each takes its tap
// itself, and nothing below them runs.
TEST_F(OperationAreaTest, AnAreaNeedingAnItemAcceptsATapOnlyWhileItIsSelected) {
  SelectKey();
  Tap(Find("Upper"));
  Tap(Find("Top"));
  EXPECT_EQ(Level()->calls, (std::vector<std::string>{"Plain(upper)", "Plain(top)"}));
  EXPECT_TRUE(Bag()->IsSelect("TKey")) << "the item stays selected after an accepted tap";
}

// The first drop is refused by the area it lands on and reaches one underneath that takes the
// item. The second finds no such taker, so it records no call and gives no item.
TEST_F(OperationAreaTest, AreasNeedingNoItemRefuseDropsAndPassThemOn) {
  Bag()->GetItem("TKey");
  Drag(Slot("TKey")->GetNode(), Find("NoItemArea"));
  EXPECT_EQ(Level()->calls, std::vector<std::string>{"Plain(itemdrop)"});
  EXPECT_TRUE(Bag()->IsSelect("TKey")) << "the dropped item stays selected";
  EXPECT_FALSE(Bag()->m_IsDragItemNow);
  // Cleared so that the check after the second drop sees only what that drop caused.
  Level()->calls.clear();
  Drag(Slot("TKey")->GetNode(), Find("Giver"));
  EXPECT_TRUE(Level()->calls.empty()) << "a drop on an area that needs no item does nothing";
  EXPECT_EQ(Bag()->m_BusyItems.size(), 1u);
  // The counter covers both drops: the one click belongs to the first, and the refused drop adds
  // none.
  EXPECT_EQ(Played("effect_gameclick"), 1);
}

// The same area refuses a drop of the key but accepts a tap while the key is selected. An area
// without a needed item ignores the selection and leaves it alone.
TEST_F(OperationAreaTest, ATapOnAnAreaNeedingNoItemKeepsTheSelection) {
  SelectKey();
  Tap(Find("NoItemArea"));
  EXPECT_EQ(Level()->calls, std::vector<std::string>{"Plain(noitem)"});
  EXPECT_TRUE(Bag()->IsSelect("TKey"));
}

// The recorded string is a snapshot from inside the operation: the bag and the hidden node have
// already changed, while the step is still open. The step is only found done once the tap is over,
// so a handler can't rely on its own area's step.
TEST_F(OperationAreaTest, TheOperationSeesTheAreasChangesAndTheStepIsMarkedAfterIt) {
  Tap(Find("Order"));
  EXPECT_EQ(Level()->calls, std::vector<std::string>{"Check bag:yes hidden:yes step:no"});
  EXPECT_TRUE(Level()->IsStepDone(1));
  EXPECT_EQ(Level()->StepNow(), 0) << "step 1 alone leaves the current step at 0";
}

// The key is selected but never dragged. The finger goes down on one area and up on another, so it
// is neither a tap on the first nor a drop on the second. The frame after each input lets that
// input take effect by itself.
TEST_F(OperationAreaTest, AMoveOrAReleaseWithoutADragIsNoDrop) {
  SelectKey();
  engine::Input::Press(ScreenPoint(Find("NoItemArea")));
  Frames(1);
  engine::Input::Move(ScreenPoint(Find("Bottom")));  // leaves the area while the finger is down
  Frames(1);
  engine::Input::Release(ScreenPoint(Find("Bottom")));
  Frames(1);
  EXPECT_TRUE(Level()->calls.empty());
}

// The item disappears while its own drop is being handled. Selection, drag flag, floating picture
// and caption must all be cleared, or the bag would go on referring to an item it no longer has.
TEST_F(OperationAreaTest, DroppingAnItemThatTheAreaDeletesEndsTheDragAndTheSelection) {
  Bag()->GetItem("TKey");
  Drag(Slot("TKey")->GetNode(), Find("KeyEater"));
  EXPECT_FALSE(Bag()->HasItem("TKey"));
  EXPECT_FALSE(Bag()->m_SelectedItem);
  EXPECT_FALSE(Bag()->m_IsDragItemNow);
  EXPECT_FALSE(Bag()->m_DragFloating);
  EXPECT_EQ(Bag()->m_BagText->GetText(), "");
}

}  // namespace
}  // namespace leveltest
