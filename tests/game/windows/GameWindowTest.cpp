// The game window: paging the level card, starting levels, the in-level
// pop-ups and their catcher, restarting, the achievement icons and the guide,
// on the real template and through real taps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/DeploymentSettings.h"
#include "game/core/AppConst.h"
#include "game/level/LevelBase.h"
#include "game/level/PopBase.h"
#include "game/level/Window_Bag.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"
#include "tests/game/windows/WindowsFixture.h"

namespace windowstest {
namespace {

using game::WindowName;

// Finds the window's controls by index and path. In m_NextPrevs entry 0 is the next arrow and
// entry 1 the previous one, and an arrow counts as on while its image is enabled.
class GameWindowTest : public WindowsTest {
 protected:
  engine::Node* Next() const { return Game()->m_NextPrevs[0]->GetNode(); }
  engine::Node* Prev() const { return Game()->m_NextPrevs[1]->GetNode(); }
  bool NextOn() const { return Game()->m_NextPrevs[0]->Enabled(); }
  bool PrevOn() const { return Game()->m_NextPrevs[1]->Enabled(); }
  engine::Node* Button(const std::string& path) const { return Game()->GetNode()->FindPath(path); }
  void TapStart() { Tap(Button("Card/Start")); }
};

TEST_F(GameWindowTest, PagingStopsOneCardPastTheUnlockedRangeAndTitlesEachCard) {
  struct Case {
    const char* levelNow;  // nullptr: never stored
    int startIndex;        // the card shown at start
    std::string startTitle, pastTitle;
  };
  // The stored number is the index of the newest unlocked level: "3" starts on card 3, titled
  // "Level 4", and card 4 is the one past it. There are 26 levels with indices 0 to 25, so "26" is
  // held at 25 for the start and the card past it is 26.
  const Case cases[] = {
      {nullptr, 0, "Level 1", "305-2"},  // first run: one card past level 1 says "more games"
      {"-5", 0, "Level 1", "305-2"},     // a damaged negative value counts as none
      {"3", 3, "Level 4", "305-2"},
      {"26", 25, "Level 26", "312-2"},  // every level won: past the last one says "finished"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelNow ? c.levelNow : "absent");
    Reboot();
    std::map<std::string, std::string> saved;
    // A first run is tested by leaving the key out, which is not the same as storing an empty
    // value.
    if (c.levelNow) saved[game::AppConst::KeyLevelNow] = c.levelNow;
    StartGame(saved);
    EXPECT_EQ(Game()->LevelIndex(), c.startIndex);
    EXPECT_EQ(CardTitle(), c.startTitle);
    // Card 0 has nothing before it, so its previous arrow is off.
    EXPECT_EQ(PrevOn(), c.startIndex > 0);
    EXPECT_TRUE(NextOn());

    Tap(Next());
    EXPECT_EQ(Game()->LevelIndex(), c.startIndex + 1);
    EXPECT_EQ(CardTitle(), c.pastTitle);
    EXPECT_FALSE(NextOn());
    Tap(Next());  // the switched-off arrow takes no tap
    EXPECT_EQ(Game()->LevelIndex(), c.startIndex + 1);

    // From the card past the range the way back must still be open, and the first title returns
    // with it.
    Tap(Prev());
    EXPECT_EQ(Game()->LevelIndex(), c.startIndex);
    EXPECT_EQ(CardTitle(), c.startTitle);
  }
}

TEST_F(GameWindowTest, StartPastTheUnlockedRangeOpensTheMoreGamesLinkAndHelpDoesNothing) {
  StartGame();
  Tap(Next());
  TapStart();
  // On this card Start leads to the link in place of a level, so no level may exist and the main
  // screen has to stay up.
  EXPECT_EQ(engine::Platform::Instance().LastOpenedURL(), game::DeploymentSettings::Get().MoreGameUrl);
  EXPECT_EQ(Level(), nullptr);
  EXPECT_TRUE(Game()->m_MainBG->ActiveSelf());
  Tap(Button("TopBar/Help"));
  EXPECT_FALSE(IsOpen(WindowName::Window_Hint));

  Tap(Prev());
  Tap(Button("TopBar/Help"));
  EXPECT_TRUE(IsOpen(WindowName::Window_Hint)) << "the unlocked card has hints";
}

TEST_F(GameWindowTest, HelpOnTheAllLevelsClearedCardDoesNothingQuietly) {
  StartGame({{game::AppConst::KeyLevelNow, "26"}});
  Tap(Next());
  // Index 26 is one past the last level, 25, so there is no level whose hints could be shown. Help
  // must notice this without logging an error.
  ASSERT_EQ(Game()->LevelIndex(), 26);
  Tap(Button("TopBar/Help"));
  EXPECT_FALSE(IsOpen(WindowName::Window_Hint));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameWindowTest, StartOpensTheCardsLevelUnderTheHudAndHomeComesBack) {
  StartGame({{game::AppConst::KeyLevelNow, "1"}});
  // A stored "1" starts on card 1, so one page back shows card 0, whose level is named "T0".
  Tap(Prev());
  // Counted after the paging tap, so that the difference below belongs to Start alone.
  const int clicksBefore = Played("effect_uiclick");
  TapStart();
  EXPECT_EQ(Played("effect_uiclick"), clicksBefore + 1);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->m_LevelName, "T0");
  // Root 0 holds the level and root 1 its pop-ups, as the pop-up test checks.
  EXPECT_EQ(Level()->GetNode()->Parent(), Game()->m_GameRoots[0].Get());
  EXPECT_FALSE(Game()->m_MainBG->ActiveSelf());
  EXPECT_TRUE(IsOpen(WindowName::Window_Bag));
  EXPECT_EQ(Game()->m_NameTrans->LocalScale().x, 0) << "the card waits at its fly-in start";
  RealSeconds(2);
  EXPECT_LT(Game()->m_PointerTrans->LocalEuler().z, -1) << "the countdown turns the clock hand";

  Game()->BackMain();
  EXPECT_EQ(Level(), nullptr);
  EXPECT_TRUE(Game()->m_MainBG->ActiveSelf());
  EXPECT_FALSE(IsOpen(WindowName::Window_Bag));
  // Leaving the level must put the hand back to exactly 0, or the next level would begin with time
  // seemingly gone.
  EXPECT_EQ(Game()->m_PointerTrans->LocalEuler().z, 0);
  EXPECT_EQ(Game()->LevelIndex(), 0) << "the card keeps the level";
  RealSeconds(1);
  EXPECT_NEAR(Game()->m_NameTrans->LocalScale().x, 1, 1e-4) << "the main screen flies in again";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameWindowTest, OpeningAPopUpClosesTheOtherAndTheCatcherClosesTheLast) {
  StartGame();
  TapStart();
  ASSERT_NE(Level(), nullptr);
  engine::Image* catcher = Game()->m_PopCloseTrigger.Get();
  EXPECT_FALSE(catcher->Enabled());

  Tap(Level()->GetNode()->FindChild("OpenA"));  // the level's button, through Btn_OpenPop
  game::PopBase* a = Game()->GetPop("PopA");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->GetNode()->ActiveSelf());
  EXPECT_EQ(a->GetNode()->Parent(), Game()->m_GameRoots[1].Get());
  EXPECT_TRUE(catcher->Enabled());
  Tap(Level()->GetNode()->FindChild("OpenA"));  // now under the catcher: it closes A instead
  EXPECT_FALSE(a->GetNode()->ActiveSelf());
  EXPECT_FALSE(catcher->Enabled());

  // Opened by direct call, because with the catcher on a tap on the level's button would close the
  // pop-up and open nothing.
  Game()->OpenPop("PopA");
  game::PopBase* b = Game()->OpenPop("PopB");
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(a->GetNode()->ActiveSelf());
  EXPECT_TRUE(b->GetNode()->ActiveSelf());
  // The list must hold B alone. If A stayed in it, a later tap on the catcher would have a closed
  // pop-up to deal with.
  EXPECT_EQ(Game()->OpenedPops(), std::vector<std::string>{"PopB"});
  Tap(b->GetNode());  // a tap on the pop-up itself is not the catcher's
  EXPECT_TRUE(b->GetNode()->ActiveSelf());

  Tap(Game()->m_NextPrevs[0]->GetNode()->Parent());  // anywhere off the pop-up
  EXPECT_FALSE(b->GetNode()->ActiveSelf());
  EXPECT_FALSE(catcher->Enabled());
  EXPECT_TRUE(Game()->OpenedPops().empty());
  // An unknown name gives null and is no reason to stop the level.
  EXPECT_EQ(Game()->OpenPop("Missing"), nullptr);
}

TEST_F(GameWindowTest, RestartDestroysTheLevelAndItsPopUpsAndStartsWithAnEmptyBag) {
  StartGame();
  TapStart();
  // Handles turn false when their object is destroyed, so they can be tested after the restart,
  // where plain pointers would dangle.
  engine::Handle<game::LevelBase> first(Level());
  engine::Handle<game::PopBase> pop(Game()->OpenPop("PopA"));
  Bag()->GetItem("L0Ball");
  ASSERT_TRUE(Bag()->HasItem("L0Ball"));

  // Opening a level while one is running is the restart. The old node must be gone when the call
  // returns, as no frame is run before the checks.
  game::LevelBase* second = Game()->OpenLevel(0);
  EXPECT_FALSE(first) << "the old level node is gone";
  EXPECT_FALSE(pop) << "its pop-ups with it";
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Level(), second);
  EXPECT_FALSE(Bag()->HasItem("L0Ball"));
  EXPECT_EQ(Game()->GetPop("PopA"), nullptr);
  EXPECT_FALSE(Game()->m_PopCloseTrigger->Enabled());
  EXPECT_EQ(Game()->LevelIndex(), 0);
}

TEST_F(GameWindowTest, TheLevelsAnimationsStopWithItWhileTheWindowsOwnKeepPlaying) {
  StartGame();
  TapStart();
  // The move lasts 100 s and cannot have ended by itself, so finding it inactive after BackMain
  // means that it was stopped.
  engine::Tween levelTween = engine::DoLocalMoveX(Level()->GetNode(), 300, 100);
  // The window's own earn animation was made at start-up; restarted during the level, it is not the level's.
  Level()->GetAchieve(1);
  Frames(1);
  engine::Node* icon = Game()->m_Achievements[1]->GetNode();
  // Only one frame of the earn animation has passed, so nearly all of it is left to play when the
  // level closes.
  EXPECT_EQ(icon->LocalScale().x, 0);
  Game()->BackMain();
  EXPECT_FALSE(levelTween.IsActive());
  RealSeconds(1);
  EXPECT_NEAR(icon->LocalScale().x, 1, 1e-4) << "the earn animation played on after the level closed";
}

TEST_F(GameWindowTest, AchievementIconsShowWhatIsEarnedAndAnUnearnedTapTellsSo) {
  // "T0A1" is achievement 1 of level "T0", so on card 0 only the icon at index 1 may be on.
  StartGame({{game::AppConst::KeyLevelNow, "1"}, {"T0A1", "True"}});
  Tap(Prev());
  const auto& icons = Game()->m_Achievements;
  EXPECT_FALSE(icons[0]->Enabled());
  EXPECT_TRUE(icons[1]->Enabled());
  EXPECT_FALSE(icons[2]->Enabled());
  Tap(Next());
  EXPECT_FALSE(icons[1]->Enabled()) << "level 2 has earned nothing";
  Tap(Prev());

  // An unearned icon answers with the floating message and opens nothing; an earned one opens its
  // window.
  Tap(Game()->GetNode()->FindPath("TopBar/Badge0"));
  EXPECT_EQ(game::UIRoot::Instance()->m_FloatText->GetText(), "307-2");
  EXPECT_FALSE(IsOpen(WindowName::Window_Achievement));
  Tap(Game()->GetNode()->FindPath("TopBar/Badge1"));
  EXPECT_TRUE(IsOpen(WindowName::Window_Achievement)) << "an earned icon shows its achievement";
  game::WindowManager::Instance()->CloseWindow(WindowName::Window_Achievement);

  TapStart();
  Level()->GetAchieve(2);
  // The animation needs a frame to apply its start. The icon is enabled at once but has no width
  // yet, which is why both are checked.
  Frames(1);
  EXPECT_TRUE(icons[2]->Enabled());
  EXPECT_EQ(icons[2]->GetNode()->LocalScale().x, 0) << "the earn animation flips the icon in";
  RealSeconds(1);
  EXPECT_NEAR(icons[2]->GetNode()->LocalScale().x, 1, 1e-4);
  EXPECT_EQ(Played("effect_defen"), 1);
}

TEST_F(GameWindowTest, TheGuideShowsUntilTheHintsHaveBeenSeenAndItsTapOpensThem) {
  StartGame();
  engine::Node* guide = Game()->m_GuidTrans.Get();
  EXPECT_NEAR(guide->LocalScale().x, 1, 1e-4);
  // It is about the help button: a ring round the button and the hand just
  // below it, pointing up, not out in the level's scene.
  const engine::Node* help = Button("TopBar/Help");
  // Positions are node centres and y grows upward, so half a height is added for the top edge of
  // the hand and taken off for the bottom edge of the button.
  const engine::Vec3 helpAt = help->WorldPosition(), handAt = guide->WorldPosition();
  const engine::Node* ring = guide->FindPath("Ring");
  ASSERT_NE(ring, nullptr);
  const engine::Vec3 ringAt = ring->WorldPosition();
  EXPECT_NEAR(ringAt.x, helpAt.x, 2);
  EXPECT_NEAR(ringAt.y, helpAt.y, 2);
  EXPECT_LT(std::abs(handAt.x - helpAt.x), help->Size().x / 2);
  const float handTop = handAt.y + guide->Size().y / 2, helpBottom = helpAt.y - help->Size().y / 2;
  // The two edges may miss each other by up to 20 units either way, a small gap or a small
  // overlap.
  EXPECT_NEAR(handTop, helpBottom, 20);
  Tap(guide);
  EXPECT_TRUE(IsOpen(WindowName::Window_Hint));
  RealSeconds(0.5);
  EXPECT_NEAR(guide->LocalScale().x, 0, 1e-4);

  // The second run starts with the flag already saved, so the guide must be hidden from the start
  // and not shrink away.
  Reboot();
  StartGame({{game::AppConst::KeyGuide, "True"}});
  EXPECT_EQ(Game()->m_GuidTrans->LocalScale().x, 0);
}

TEST_F(GameWindowTest, OptionalButtonsAndLinks) {
  StartGame();
  EXPECT_TRUE(Button("ButtonRow/Like")->ActiveSelf());
  EXPECT_TRUE(Button("ButtonRow/MoreGame")->ActiveSelf());
  // Only the last link opened is remembered, so each tap is checked before the next one.
  Tap(Button("ButtonRow/Like"));
  EXPECT_EQ(engine::Platform::Instance().LastOpenedURL(), game::DeploymentSettings::Get().LikeUrl);
  Tap(Button("ButtonRow/MoreGame"));
  EXPECT_EQ(engine::Platform::Instance().LastOpenedURL(), game::DeploymentSettings::Get().MoreGameUrl);
  Tap(Button("TopBar/Setting"));
  EXPECT_TRUE(IsOpen(WindowName::Window_Setting));
}

}  // namespace
}  // namespace windowstest
