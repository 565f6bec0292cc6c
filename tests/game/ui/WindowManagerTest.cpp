// Windows are made once from their templates, parented to their layer's
// panel, kept, and opened and closed by name.
#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "tests/game/ui/TestWindows.h"
#include "tests/game/ui/UiTestFixture.h"

namespace game {
namespace {

using uitest::CountingWindow;

class WindowManagerTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The type is defined on the first call of StaticType, so this must come before a template
    // that names "CountingWindow" is turned into a window.
    CountingWindow::StaticType();
    gametest::TestContent content = DefaultContent();
    // The depth numbers are Depth values: 2 puts the window on the Top panel and 0 on Down. Hint
    // and Pause share a panel so that their order within it can be tested.
    content.prefabs.push_back({"templates/Window_Hint.json", uitest::CountingWindowTemplate("Window_Hint", 2)});
    content.prefabs.push_back({"templates/Window_Pause.json", uitest::CountingWindowTemplate("Window_Pause", 2)});
    content.prefabs.push_back({"templates/Window_Game.json", uitest::CountingWindowTemplate("Window_Game", 0)});
    // A plain WindowBase, so that asking for it as a CountingWindow fails on the class and not on
    // the template.
    content.prefabs.push_back(
        {"templates/Window_Setting.json", R"({"name": "Window_Setting", "components": [{"type": "WindowBase"}]})"});
    // The content has to be complete by now, because StartUi writes and opens the bundles from it.
    root = StartUi(1080, 1920, content);
    // A fatal failure in SetUp makes the test body be skipped, so the tests can use root without
    // checking it.
    ASSERT_NE(root, nullptr);
    windows = WindowManager::Instance();
  }
  engine::Node* Panel(Depth depth) const { return root->m_WindowPanels[static_cast<size_t>(depth)].Get(); }

  UIRoot* root = nullptr;
  WindowManager* windows = nullptr;
};

TEST_F(WindowManagerTest, OpeningTwiceMakesTheWindowOnceAndOpensItTwice) {
  auto* first = windows->OpenWindow<CountingWindow>(WindowName::Window_Hint);
  ASSERT_NE(first, nullptr);
  auto* second = windows->OpenWindow<CountingWindow>(WindowName::Window_Hint);
  EXPECT_EQ(first, second);
  // The second call opens the kept window again although it was not closed in between; only the
  // open count goes up.
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(first->opens, 2);
  EXPECT_EQ(first->m_WindowName, WindowName::Window_Hint);
  EXPECT_EQ(first->GetNode()->Parent(), Panel(Depth::Top));
  EXPECT_EQ(Panel(Depth::Top)->ChildCount(), 1u);
  EXPECT_TRUE(first->GetNode()->ActiveInHierarchy());
}

TEST_F(WindowManagerTest, ClosingOrGettingAWindowNeverOpenedMakesNothing) {
  windows->CloseWindow(WindowName::Window_Hint);
  EXPECT_EQ(windows->GetWindow(WindowName::Window_Hint), nullptr);
  // Looking a window up must not leave an empty entry behind, so the dictionary is checked besides
  // the returned pointer.
  EXPECT_TRUE(windows->m_WindowDic.empty());
  for (engine::Handle<engine::Node> panel : root->m_WindowPanels) EXPECT_EQ(panel->ChildCount(), 0u);
}

TEST_F(WindowManagerTest, AClosedWindowIsKeptAndReopensOnTopOfItsLayer) {
  auto* hint = windows->OpenWindow<CountingWindow>(WindowName::Window_Hint);
  auto* pause = windows->OpenWindow<CountingWindow>(WindowName::Window_Pause);
  EXPECT_EQ(hint->GetNode()->SiblingIndex(), 0);
  EXPECT_EQ(pause->GetNode()->SiblingIndex(), 1) << "the latest opened lies on top";

  windows->CloseWindow(WindowName::Window_Hint);
  EXPECT_EQ(hint->closes, 1);
  EXPECT_FALSE(hint->GetNode()->ActiveSelf());
  EXPECT_EQ(windows->GetWindow<CountingWindow>(WindowName::Window_Hint), hint) << "a closed window is still there";

  // Reopening moves the window from sibling 0 to 1, above Pause, and does not initialise it again.
  windows->OpenWindow(WindowName::Window_Hint);
  EXPECT_TRUE(hint->GetNode()->ActiveSelf());
  EXPECT_EQ(hint->GetNode()->SiblingIndex(), 1);
  EXPECT_EQ(hint->inits, 1);
}

TEST_F(WindowManagerTest, EachWindowGoesToThePanelOfItsLayer) {
  windows->OpenWindow(WindowName::Window_Game);
  windows->OpenWindow(WindowName::Window_Hint);
  EXPECT_EQ(Panel(Depth::Down)->ChildCount(), 1u);
  EXPECT_EQ(Panel(Depth::Mid)->ChildCount(), 0u);
  EXPECT_EQ(Panel(Depth::Top)->ChildCount(), 1u);
  // Panels later in the root are drawn later: the top layer covers the bottom one.
  EXPECT_LT(Panel(Depth::Down)->SiblingIndex(), Panel(Depth::Top)->SiblingIndex());
}

TEST_F(WindowManagerTest, AMissingTemplateOrAWrongClassGivesNoneWithAnErrorLine) {
  // SetUp gives no template for this window. The failed attempt must leave no entry, or later
  // calls would find a null window under the name.
  EXPECT_EQ(windows->OpenWindow(WindowName::Window_Result), nullptr);
  EXPECT_FALSE(windows->m_WindowDic.contains(WindowName::Window_Result));
  EXPECT_EQ(CountLogs("Window_Result cannot be made"), 1u);

  // The class is checked after the window has been made, so the typed call returns null while the
  // untyped lookup still finds it.
  EXPECT_EQ(windows->OpenWindow<CountingWindow>(WindowName::Window_Setting), nullptr);
  EXPECT_EQ(CountLogs("Window_Setting is not of the class"), 1u);
  EXPECT_NE(windows->GetWindow(WindowName::Window_Setting), nullptr) << "made and opened all the same";
}

TEST_F(WindowManagerTest, TheCloseButtonClicksAndCloses) {
  SoundManager::Instance()->Init();
  auto* hint = windows->OpenWindow<CountingWindow>(WindowName::Window_Hint);
  // Calls are cleared after the opening, so that the one counted below can only come from the
  // button.
  m_audio->ClearCalls();
  hint->Btn_CloseWindow();
  EXPECT_EQ(hint->closes, 1);
  EXPECT_FALSE(hint->GetNode()->ActiveSelf());
  ASSERT_EQ(m_audio->Calls().size(), 1u);
  EXPECT_EQ(m_audio->Calls()[0].clip, "effect_uiclick");
}

}  // namespace
}  // namespace game
