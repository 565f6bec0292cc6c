// The bag: pooled slots and flight pictures, flights, selection, drags and
// combination rules.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/PopBase.h"
#include "game/level/Window_Bag.h"
#include "game/windows/Window_Game.h"
#include "tests/game/level/LevelFixture.h"

namespace leveltest {
namespace {

// Each test starts in level 0, whose template holds the areas, the Prop node and the combination
// rules used here. The helpers read the bag's own lists and nodes, so a check sees the state at
// once, without waiting for a frame.
class BagTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    StartLevel(0);
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> names;
    for (const auto& slot : Bag()->m_BusyItems) names.push_back(slot->m_Info->m_ItemName);
    return names;
  }
  static bool IconShown(const game::BagItem* slot) { return slot->m_IconTrans->ActiveSelf(); }
  static float IconScale(const game::BagItem* slot) { return slot->m_IconTrans->LocalScale().x; }
  size_t SlotNodes() const { return Bag()->m_ContentTrans->ChildCount(); }
};

TEST_F(BagTest, SlotsArePooledAndDeletingTakesTheFirstOfAName) {
  Bag()->GetItem("TKey");
  Bag()->GetItem("TBall");
  Bag()->GetItem("TKey");
  EXPECT_EQ(Items(), (std::vector<std::string>{"TKey", "TBall", "TKey"}));
  // Kept by address: both slots carry the same name, and only the pointer tells which of them the
  // deletion left behind. The index counts from 0, so 1 is the second TKey.
  const game::BagItem* second = Slot("TKey", 1);
  Bag()->DeleteItem("TKey");
  EXPECT_EQ(Items(), (std::vector<std::string>{"TBall", "TKey"}));
  EXPECT_EQ(Slot("TKey"), second);
  // Deleting a name the bag does not hold changes nothing.
  Bag()->DeleteItem("TNothing");
  Bag()->GetItem("TA");
  EXPECT_EQ(SlotNodes(), 3u) << "the freed slot is reused";
  EXPECT_EQ(Bag()->m_ContentTrans->Child(2), Slot("TA")->GetNode()) << "a reused slot goes to the end";
}

TEST_F(BagTest, AFlightStartsAtTheFingerOrAtAScenePositionAndShowsTheIconOnLanding) {
  Tap(Find("Giver"));  // gives TKey by a flight from the finger
  // The same picture is followed through the whole test, since the second flight has to reuse it.
  const engine::Image* picture = Bag()->GetNode()->FindChild("Floating")->GetComponent<engine::Image>();
  const engine::Vec3 finger = engine::ScreenToWorld(ScreenPoint(Find("Giver")));
  EXPECT_NEAR(picture->GetNode()->WorldPosition().x, finger.x, 0.5);
  EXPECT_NEAR(picture->GetNode()->WorldPosition().y, finger.y, 0.5);
  EXPECT_TRUE(Bag()->HasItem("TKey")) << "in the bag while still in flight";
  EXPECT_FALSE(IconShown(Slot("TKey")));
  // Just longer than a flight; the next test stops one at 0.2 s, while it is still under way.
  Seconds(0.55);
  EXPECT_TRUE(IconShown(Slot("TKey")));
  EXPECT_FALSE(picture->GetNode()->ActiveSelf());
  // m_Floating holds the idle pictures: one after a landing, none while that picture is flying.
  EXPECT_EQ(Bag()->m_Floating.size(), 1u);

  const engine::Vec3 prop = Find("Prop")->WorldPosition();
  Bag()->GetItem("TBall", true, prop);
  EXPECT_EQ(Bag()->m_Floating.size(), 0u) << "the pooled picture flies again";
  EXPECT_NEAR(picture->GetNode()->WorldPosition().x, prop.x, 0.01);
  EXPECT_NEAR(picture->GetNode()->WorldPosition().y, prop.y, 0.01);
  Seconds(0.55);
  const engine::Vec3 slot = Slot("TBall")->GetNode()->WorldPosition();
  EXPECT_NEAR(picture->GetNode()->WorldPosition().x, slot.x, 0.01);
}

TEST_F(BagTest, AFlightStoppedByClosingTheLevelReturnsItsPictureAndNeverLands) {
  // TA and TB are the ingredients of a rule, so a landing of TB would turn the list into TC.
  Bag()->GetItem("TA");
  Bag()->GetItem("TB", true, Find("Prop")->WorldPosition());
  Seconds(0.2);
  // Taken before the close, so the icon can be checked afterwards. Closing leaves the items in the
  // bag; opening the next level is what empties it.
  game::BagItem* slot = Slot("TB");
  Game()->CloseLevelNow();
  EXPECT_EQ(Bag()->m_Floating.size(), 1u);
  EXPECT_FALSE(Bag()->m_Floating[0]->GetNode()->ActiveSelf());
  // Well past the time of the landing, so one that was still pending would show by now.
  Seconds(1);
  EXPECT_FALSE(IconShown(slot));
  EXPECT_EQ(Items(), (std::vector<std::string>{"TA", "TB"})) << "no combination ran";
}

TEST_F(BagTest, TappingSelectsAndASecondTapDeselects) {
  Bag()->GetItem("TKey");
  Bag()->GetItem("TBall");
  game::BagItem* key = Slot("TKey");
  game::BagItem* ball = Slot("TBall");
  Tap(key->GetNode());
  EXPECT_EQ(Bag()->m_SelectedItem.Get(), key);
  EXPECT_FLOAT_EQ(IconScale(key), 1.75f);
  EXPECT_EQ(Bag()->m_BagText->GetText(), "TKey-2");
  Tap(ball->GetNode());
  EXPECT_EQ(Bag()->m_SelectedItem.Get(), ball);
  EXPECT_FLOAT_EQ(IconScale(key), 1);
  EXPECT_EQ(Bag()->m_BagText->GetText(), "TBall-2");
  Tap(ball->GetNode());
  EXPECT_FALSE(Bag()->m_SelectedItem);
  EXPECT_FLOAT_EQ(IconScale(ball), 1);
  EXPECT_EQ(Bag()->m_BagText->GetText(), "");
  // One click sound per tap: select, switch, deselect.
  EXPECT_EQ(Played("effect_uiclick"), 3);
}

TEST_F(BagTest, APopUpItemOpensItsPopUpAndCannotBeDragged) {
  Bag()->GetItem("TPhone");
  Bag()->GetItem("TKey");
  game::BagItem* phone = Slot("TPhone");
  Tap(phone->GetNode());
  game::PopBase* pop = Game()->GetPop("TPhone");
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(pop->GetNode()->ActiveSelf());
  EXPECT_TRUE(Game()->m_PopCloseTrigger->Enabled());
  Tap(Slot("TKey")->GetNode());
  EXPECT_TRUE(pop->GetNode()->ActiveSelf()) << "a Normal item leaves the pop-up open";
  // The tap on TKey moved the selection away, so the first tap here selects the phone again and
  // the second deselects it, which closes the pop-up.
  Tap(phone->GetNode());
  Tap(phone->GetNode());
  EXPECT_FALSE(pop->GetNode()->ActiveSelf());
  EXPECT_FALSE(Game()->m_PopCloseTrigger->Enabled());
  Drag(phone->GetNode(), Find("ItemArea"));
  EXPECT_FALSE(Bag()->m_IsDragItemNow);
  EXPECT_FALSE(Bag()->m_SelectedItem);
  EXPECT_TRUE(phone->GetNode()->ActiveSelf());
}

TEST_F(BagTest, ADragHidesTheSlotAndFloatsThePictureByTheFinger) {
  Bag()->GetItem("TKey");
  game::BagItem* key = Slot("TKey");
  const engine::Vec2 from = ScreenPoint(key->GetNode()), to = ScreenPoint(Find("Prop"));
  engine::Input::Press(from);
  Frames(1);
  // A frame after each move lets the bag see the press turn into a drag; the last step, 4 / 4,
  // ends exactly on the target.
  for (int i = 1; i <= 4; ++i) {
    engine::Input::Move(engine::Lerp(from, to, i / 4.0f));
    Frames(1);
  }
  ASSERT_TRUE(Bag()->m_IsDragItemNow);
  EXPECT_FALSE(key->GetNode()->ActiveSelf());
  EXPECT_EQ(Bag()->m_SelectedItem.Get(), key);
  const engine::Node* picture = Bag()->m_DragFloating->GetNode();
  const engine::Vec3 finger = engine::ScreenToWorld(to);
  // The picture keeps a fixed offset of 30 units from the finger on each axis instead of lying
  // under it.
  EXPECT_NEAR(picture->WorldPosition().x, finger.x - 30, 0.5);
  EXPECT_NEAR(picture->WorldPosition().y, finger.y + 30, 0.5);
  engine::Input::Release(to);
  Frames(1);
  EXPECT_FALSE(Bag()->m_IsDragItemNow);
  EXPECT_FALSE(Bag()->m_IsDraged);
  EXPECT_TRUE(key->GetNode()->ActiveSelf());
  EXPECT_FLOAT_EQ(IconScale(key), 1.75f) << "selected after the drop";
  EXPECT_FALSE(picture->ActiveSelf());
}

TEST_F(BagTest, DeletingTheDraggedItemEndsTheDragAndClearsTheSelection) {
  Bag()->GetItem("TKey");
  game::BagItem* key = Slot("TKey");
  const engine::Vec2 from = ScreenPoint(key->GetNode());
  engine::Input::Press(from);
  Frames(1);
  engine::Input::Move(from + engine::Vec2{0, 80});
  Frames(1);
  ASSERT_TRUE(Bag()->m_IsDragItemNow);
  Bag()->DeleteItem("TKey");
  // No frame runs between the deletion and these checks, so DeleteItem itself has to end the drag
  // and clear the selection.
  EXPECT_FALSE(Bag()->m_IsDragItemNow);
  EXPECT_FALSE(Bag()->m_SelectedItem);
  EXPECT_EQ(Bag()->m_BagText->GetText(), "");
  EXPECT_FALSE(key->GetNode()->ActiveSelf());
  EXPECT_FLOAT_EQ(IconScale(key), 1) << "a free slot is never left enlarged";
  // The finger is still down after the deletion; lifting it must not bring back the slot or the
  // item.
  engine::Input::Release(from);
  Frames(1);
  EXPECT_TRUE(Bag()->m_BusyItems.empty());
}

TEST_F(BagTest, RulesFireWhenTheLastIngredientLandsAndProductsChain) {
  // TD waits in the bag for the second rule: neither TD alone nor TD with TA completes one.
  Bag()->GetItem("TD");
  Bag()->GetItem("TA");
  // Counted beforehand, so that only the sounds of the landing and its rules are compared.
  const int clicks = Played("effect_uiclick");
  Bag()->GetItem("TB", true, Find("Prop")->WorldPosition());
  EXPECT_EQ(Items(), (std::vector<std::string>{"TD", "TA", "TB"})) << "nothing fires while B flies";
  Seconds(0.55);
  EXPECT_EQ(Items(), std::vector<std::string>{"TE"}) << "A + B make C, which with D makes E";
  EXPECT_TRUE(IconShown(Slot("TE")));
  EXPECT_EQ(Played("effect_uiclick"), clicks + 2) << "one sound per rule fired";
}

TEST_F(BagTest, AnIngredientNotFlaggedForDestructionStays) {
  // The rule lists TK before TL, yet it fires with TL picked up first. Its destroy flags are false
  // for TK and true for TL, so TK stays and TM is added behind it.
  Bag()->GetItem("TL");
  Bag()->GetItem("TK");
  EXPECT_EQ(Items(), (std::vector<std::string>{"TK", "TM"}));
  // TA is gone again before TB arrives, so the rule for TC never has both in the bag.
  Bag()->GetItem("TA");
  Bag()->DeleteItem("TA");
  Bag()->GetItem("TB");
  EXPECT_EQ(Items(), (std::vector<std::string>{"TK", "TM", "TB"})) << "rules need all ingredients at once";
}

}  // namespace
}  // namespace leveltest
