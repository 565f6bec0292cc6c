// The settings window: the off marks read from the stored settings, the
// toggles store exactly "True"/"False" and "1"/"0", vibration buzzes only when
// turned on, and home, restart and share behave as the player expects.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelBase.h"
#include "game/level/Window_Bag.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Setting.h"
#include "tests/game/popwindows/PopWindowsFixture.h"

namespace popwindowstest {
namespace {

using game::Window_Setting;
using game::WindowName;

class SettingsWindowTest : public PopWindowsTest {
 protected:
  Window_Setting* Settings() const { return Window<Window_Setting>(WindowName::Window_Setting); }
  void OpenSettings() { Tap(WindowName::Window_Game, "TopBar/Setting"); }
  // An enabled mark means that the setting is off.
  bool MarkShown(Window_Setting::Mark mark) const { return Settings()->m_Close[mark]->Enabled(); }
  // Asks for the whole chain of parents, so the controls count as hidden when a parent is inactive
  // too.
  bool InLevelControlsShown() const { return Settings()->m_GameShowGo->ActiveInHierarchy(); }
};

TEST_F(SettingsWindowTest, AFreshInstallShowsNoMarkAndTheTogglesStoreExactValues) {
  StartGame();
  OpenSettings();
  ASSERT_TRUE(IsOpen(WindowName::Window_Setting));
  EXPECT_EQ(TimeScale(), 0);
  for (auto mark : {Window_Setting::MarkShake, Window_Setting::MarkBGM, Window_Setting::MarkEffect})
    EXPECT_FALSE(MarkShown(mark)) << mark;
  EXPECT_FALSE(InLevelControlsShown()) << "home and restart only while a level runs";

  // One row for each toggle: its button, the key it stores under, its mark, and the exact text
  // stored for off and on. Shake uses words where the two sounds use digits.
  struct Toggle {
    const char* path;
    const char* key;
    Window_Setting::Mark mark;
    const char* off;
    const char* on;
  };
  // No setting is stored yet and each counts as on, so the first tap must store the off text and
  // show the mark, and the second must undo both.
  for (const Toggle& t : {Toggle{"Root/Plate/Music", "SoundBGM", Window_Setting::MarkBGM, "0", "1"},
                          Toggle{"Root/Plate/Sound", "SoundEffect", Window_Setting::MarkEffect, "0", "1"},
                          Toggle{"Root/Plate/Shake", "Shake", Window_Setting::MarkShake, "False", "True"}}) {
    Tap(WindowName::Window_Setting, t.path);
    EXPECT_EQ(Global(t.key), t.off) << t.path;
    EXPECT_TRUE(MarkShown(t.mark)) << t.path;
    Tap(WindowName::Window_Setting, t.path);
    EXPECT_EQ(Global(t.key), t.on) << t.path;
    EXPECT_FALSE(MarkShown(t.mark)) << t.path;
  }
  EXPECT_EQ(TimeScale(), 0);
  Tap(WindowName::Window_Setting, "Root/Close");
  EXPECT_FALSE(IsOpen(WindowName::Window_Setting));
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(SettingsWindowTest, TheLanguageButtonCyclesTheSevenLanguagesStoresTheChoiceAndNamesIt) {
  StartGame();  // an English system: language 2
  OpenSettings();
  const std::string label = "Root/Buttons/Options/Language/Label";
  EXPECT_EQ(Find(WindowName::Window_Setting, label)->GetComponent<engine::Text>()->GetText(), "100-2");
  // Seven taps from language 2 run up to 7, wrap round to 1 and end at 2 again, so the whole cycle
  // is seen once and the next tap gives 3.
  for (const char* expected : {"3", "4", "5", "6", "7", "1", "2"}) {
    Tap(WindowName::Window_Setting, "Root/Buttons/Options/Language");
    EXPECT_EQ(Global("Language"), expected);
    EXPECT_EQ(Find(WindowName::Window_Setting, label)->GetComponent<engine::Text>()->GetText(),
              std::string("100-") + expected);
  }
  Tap(WindowName::Window_Setting, "Root/Buttons/Options/Language");
  // Shown texts are the key, a dash and the language number, so "306-3" is the card's text in
  // language 3.
  EXPECT_EQ(Game()->m_LevelNameText->GetText(), "306-3") << "the main screen's card follows at once";

  Tap(WindowName::Window_Setting, "Root/Close");
  // The level starts in language 3; the one tap that follows makes it 4, which the goal text must
  // show without a new start.
  PlayLevel(0);
  OpenSettings();
  Tap(WindowName::Window_Setting, "Root/Buttons/Options/Language");
  EXPECT_EQ(Bag()->m_BagText->GetText(), "L0Target-4") << "so does the running level's goal";
}

TEST_F(SettingsWindowTest, TheMusicMarkReadsTheStoredVolume) {
  struct Case {
    const char* stored;
    bool markShown;
    const char* afterTap;
  };
  // The mark asks whether the stored volume is silent, while the tap stores only "0" or "1". So
  // "0.5" shows no mark but still goes to "1", and "loud", which is no number, counts as off and
  // goes to "1" as well.
  for (const Case& c :
       {Case{"1", false, "0"}, Case{"0", true, "1"}, Case{"0.5", false, "1"}, Case{"loud", true, "1"}}) {
    StartGame({{"SoundBGM", c.stored}});
    OpenSettings();
    EXPECT_EQ(MarkShown(Window_Setting::MarkBGM), c.markShown) << c.stored;
    Tap(WindowName::Window_Setting, "Root/Plate/Music");
    EXPECT_EQ(Global("SoundBGM"), c.afterTap) << c.stored;
    // After the tap the mark has to follow the new value: shown for "0", hidden for "1".
    EXPECT_EQ(MarkShown(Window_Setting::MarkBGM), std::string(c.afterTap) == "0") << c.stored;
    // The settings window is still open and has stopped the time, so the scale is put back before
    // the next case starts its own game.
    engine::Clock::Instance().SetTimeScale(1);
    Restart();
  }
}

TEST_F(SettingsWindowTest, VibrationBuzzesOnlyWhenTurnedOn) {
  StartGame();
  OpenSettings();
  // Vibration is on at first, so this tap turns it off and must not buzz; only the second tap,
  // which turns it on, counts one.
  Tap(WindowName::Window_Setting, "Root/Plate/Shake");
  EXPECT_EQ(Global("Shake"), "False");
  EXPECT_EQ(Buzzes(), 0u);
  Tap(WindowName::Window_Setting, "Root/Plate/Shake");
  EXPECT_EQ(Global("Shake"), "True");
  EXPECT_EQ(Buzzes(), 1u);
}

TEST_F(SettingsWindowTest, RestartStartsTheLevelAfreshWithTimeRunning) {
  StartGame({{"LevelNow", "1"}});
  game::LevelBase* first = PlayLevel(0);
  first->SetStepNow(0);
  // The handle turns false when the level is destroyed; the plain pointer could not tell and must
  // not be used after the restart.
  const engine::Handle<game::LevelBase> old(first);
  OpenSettings();
  EXPECT_TRUE(InLevelControlsShown());
  Tap(WindowName::Window_Setting, "Root/Buttons/InLevel/Restart");
  EXPECT_FALSE(IsOpen(WindowName::Window_Setting));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(old) << "the old level is gone";
  ASSERT_NE(Game()->LevelNow(), nullptr);
  EXPECT_EQ(Game()->LevelIndex(), 0);
  // Step 0 was done in the first play, so a 0 here shows that the progress was not carried over.
  EXPECT_EQ(Game()->LevelNow()->StepNow(), 0) << "a fresh play has no steps done";
  EXPECT_TRUE(Window<game::Window_Bag>(WindowName::Window_Bag)->m_BusyItems.empty());
  // The hand's angle falls as the countdown runs, so a smaller z after a second means that time is
  // moving.
  const float hand = Game()->m_PointerTrans->LocalEuler().z;
  RealSeconds(1);
  EXPECT_LT(Game()->m_PointerTrans->LocalEuler().z, hand) << "the countdown runs";
}

TEST_F(SettingsWindowTest, HomeLeavesTheLevelForTheMainScreen) {
  StartGame({{"LevelNow", "1"}});
  PlayLevel(0);
  OpenSettings();
  Tap(WindowName::Window_Setting, "Root/Buttons/InLevel/Home");
  EXPECT_FALSE(IsOpen(WindowName::Window_Setting));
  // Going home leaves no running level behind, and the main background is active again.
  EXPECT_EQ(Game()->LevelNow(), nullptr);
  EXPECT_TRUE(Game()->m_MainBG->ActiveSelf());
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(SettingsWindowTest, ShareCapturesTheScreenWithoutTheWindowAndKeepsTheGameStopped) {
  StartGame();
  OpenSettings();
  const std::filesystem::path capture = DataFile("ScreenShot.jpg");
  // The point is taken while the window is still shown, because the share button is looked up
  // through it.
  const engine::Vec2 at =
      engine::WorldToScreen(Find(WindowName::Window_Setting, "Root/Buttons/Options/Share")->WorldPosition());
  // Press and release are given by hand because Tap runs on for 0.2 s, which would skip the single
  // frame in which the window is hidden.
  engine::Input::Press(at);
  Frames(1);
  engine::Input::Release(at);
  Frames(1);  // the click, then the capture at the end of this frame
  EXPECT_FALSE(IsOpen(WindowName::Window_Setting)) << "the capture is taken without the window";
  EXPECT_EQ(m_bridge->CountOf("Share"), 0u);
  // The share call comes one frame after the capture, so the file must exist by the time the count
  // goes from 0 to 1.
  Frames(1);
  EXPECT_TRUE(std::filesystem::exists(capture)) << "written by the time it is shared";
  EXPECT_TRUE(IsOpen(WindowName::Window_Setting)) << "shown again a frame later";
  EXPECT_EQ(m_bridge->CountOf("Share"), 1u);
  EXPECT_EQ(TimeScale(), 0);
}

}  // namespace
}  // namespace popwindowstest
