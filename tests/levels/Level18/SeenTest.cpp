// The real level 18: the men's foam decides which man turns first, but every
// early bend for the soap ends with both men smiling at the hero bent over;
// and the template keeps the left man's foam under the node the script reads
// "covered" from.
#include <gtest/gtest.h>

#include <string>

#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "engine/ui/Image.h"
#include "game/levels/Level18.h"
#include "game/windows/Window_Game.h"
#include "tests/support/HeadlessGame.h"

namespace {

// Asks for activity in the hierarchy, so a node under a hidden parent counts as hidden even when
// it is active itself. An empty handle counts as hidden too.
bool Shown(const engine::Handle<engine::Node>& node) { return node && node->ActiveInHierarchy(); }
bool Shown(const engine::Handle<engine::Image>& image) { return image && image->GetNode()->ActiveInHierarchy(); }

struct Session {
  Session() : session(testsupport::HeadlessOptions()), player(session) {}
  game::Window_Game* Window() { return testsupport::MainScreen(player); }
  // Gives null if the main screen never came or the opened level is not a Level18, so a test
  // asserts on the result before using it.
  game::Level18* Open() {
    game::Window_Game* window = Window();
    if (!window) return nullptr;
    auto* level = dynamic_cast<game::Level18*>(window->OpenLevel(18));
    player.Seconds(3.5);  // the soap has landed
    return level;
  }
  // The two frames let the closing settle before the next case opens the level again in the same
  // session.
  void Close() {
    if (game::Window_Game* window = Window()) window->CloseLevelNow();
    player.Frames(2);
  }
  // The player is built on the session, so the session is declared first: it is constructed before
  // the player and destroyed after it.
  app::GameSession session;
  app::Player player;
};

TEST(Level18SeenTest, EveryEarlyBendEndsWithBothMenSmilingAtTheHeroBentOver) {
  Session s;
  struct Case {
    const char* name;
    bool left, right;
  };
  // The two flags cover the four possible foam states, and each case gets a newly opened level.
  for (const Case& c : {Case{"no foam", false, false}, Case{"left head", true, false}, Case{"right head", false, true},
                        Case{"both heads", true, true}}) {
    SCOPED_TRACE(c.name);
    game::Level18* level = s.Open();
    ASSERT_NE(level, nullptr);
    level->Operation("CloseWater", "");
    if (c.left) level->Operation("UseShampooToHead1", "");
    if (c.right) level->Operation("UseShampooToHead2", "");
    s.player.Seconds(0.6);
    level->Operation("PickUpSoap", "");
    // The checks fall 0.3 and then 1.8 seconds after the soap is picked up, once for the first
    // bent picture and once for the picture that replaces it.
    s.player.Seconds(0.3);
    EXPECT_TRUE(Shown(level->roleBentDown1)) << "he bends down first";
    s.player.Seconds(1.5);
    EXPECT_TRUE(Shown(level->roleBentDown2));
    EXPECT_FALSE(Shown(level->roleBentDown1));
    EXPECT_TRUE(Shown(level->person1Smile));
    EXPECT_TRUE(Shown(level->person2Smile));
    EXPECT_FALSE(Shown(level->person1));
    EXPECT_FALSE(Shown(level->person2));
    s.Close();
  }
}

TEST(Level18SeenTest, OnlyTheLeftMansFoamSitsUnderTheNodeThatMarksHimCovered) {
  Session s;
  game::Level18* level = s.Open();
  ASSERT_NE(level, nullptr);
  // The size checks keep the loops below from passing on empty lists.
  ASSERT_GE(level->leftBubble.size(), 4u);
  ASSERT_GE(level->rightBubble.size(), 4u);
  for (const auto& bubble : level->leftBubble) {
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->GetNode()->Parent()->Name(), "Image_Person1");
  }
  for (const auto& bubble : level->rightBubble) {
    ASSERT_TRUE(bubble);
    EXPECT_NE(bubble->GetNode()->Parent()->Name(), "Image_Person1");
  }
}

}  // namespace
