// The panel life cycle shared by windows, levels and pop-ups: screen-fitted
// rectangles, labels bound to text ids, and the pop-open animation.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/ui/GameBase.h"
#include "game/ui/UIRoot.h"
#include "tests/game/ui/UiTestFixture.h"

namespace game {
namespace {

// Labels and text ids pair up by index: Title gets "300" and Body gets "TwoLines". Backdrop is
// fitted by its size, Scenery by its scale.
const char* kPanel = R"({
  "name": "Panel", "components": [{"type": "GameBase", "fields": {
    "m_FullScreenSizeTrans": [{"$ref": "Root/Backdrop"}],
    "m_FullScreenScaleTrans": [{"$ref": "Root/Scenery"}],
    "m_LnaguageTexts": [{"$ref": "Root/Title", "$component": "Text"}, {"$ref": "Root/Body", "$component": "Text"}],
    "m_LanguageTextID": ["300", "TwoLines"],
    "m_PopOpen": true}}],
  "children": [{"name": "Root", "children": [
    {"name": "Backdrop"}, {"name": "Scenery"},
    {"name": "Title", "components": [{"type": "Text"}]},
    {"name": "Body", "components": [{"type": "Text"}]}]}]})";

// Has no child called Root, so the pop-open scale falls to the panel's own node.
const char* kPanelWithoutRoot = R"({
  "name": "Flat", "components": [{"type": "GameBase", "fields": {"m_PopOpen": true}}],
  "children": [{"name": "Content"}]})";

// Starts the UI on a tall screen and builds panels from JSON under the first window panel, which
// makes the panels of one test siblings.
class GameBaseTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    gametest::TestContent content = DefaultContent();
    std::vector<std::string> twoLines{"TwoLines"};
    // Stores a backslash and an n as two characters, so the tests can tell the stored text from
    // the line break a label shows.
    for (int language = 1; language <= 7; ++language) twoLines.push_back("a\\nb" + std::to_string(language));
    content.language.push_back(twoLines);
    root = StartUi(1080, 2340, content);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use root without
    // checking it.
    ASSERT_NE(root, nullptr);
  }
  GameBase* MakePanel(const char* json) {
    engine::Node* node = Make(json, root->m_WindowPanels[0].Get());
    return node ? node->GetComponent<GameBase>() : nullptr;
  }
  // Works only for panels laid out like kPanel, with the label directly under Root.
  static engine::Text* Label(GameBase* panel, const char* name) {
    return panel->GetNode()->FindPath(std::string("Root/") + name)->GetComponent<engine::Text>();
  }
  UIRoot* root = nullptr;
};

TEST_F(GameBaseTest, InitFitsTheMarkedRectanglesToTheScreen) {
  GameBase* panel = MakePanel(kPanel);
  panel->Init();
  // The size keeps the screen's shape at a width of 720: 720 * 2340 / 1080 = 1560. The scale below
  // is 1560 / 1280 = 1.21875 in y, and z becomes 0.
  EXPECT_EQ(panel->GetNode()->FindPath("Root/Backdrop")->Size(), engine::Vec2(720, 1560));
  EXPECT_EQ(panel->GetNode()->FindPath("Root/Scenery")->LocalScale(), engine::Vec3(1, 1.21875f, 0));
}

TEST_F(GameBaseTest, TheFirstOpeningFillsTheLabelsWithRealLineBreaks) {
  GameBase* panel = MakePanel(kPanel);
  panel->Init();
  // The languages count from 1, so -1 matches none of them and the first opening has to fill the
  // labels.
  EXPECT_EQ(panel->m_LanguageNow, -1);
  panel->OnOpen();
  EXPECT_EQ(Label(panel, "Title")->GetText(), "300-2");
  EXPECT_EQ(Label(panel, "Body")->GetText(), "a\nb2");
  EXPECT_EQ(LanguageManager::Instance().GetLanguage("TwoLines"), "a\\nb2") << "looked up directly it stays as stored";
  EXPECT_EQ(panel->m_LanguageNow, 2);
}

TEST_F(GameBaseTest, LabelsFollowALanguageChangeAtTheNextOpeningOnly) {
  GameBase* panel = MakePanel(kPanel);
  panel->Init();
  panel->OnOpen();
  engine::Text* title = Label(panel, "Title");
  // A marker: as long as it survives, no opening has written the label.
  title->SetText("untouched");
  panel->OnClose();
  panel->OnOpen();
  EXPECT_EQ(title->GetText(), "untouched") << "rewritten without a language change";

  // Goes from language 2 to 3, which the suffix of the texts shows after the next opening.
  LanguageManager::Instance().ChangeLanguage();
  EXPECT_EQ(title->GetText(), "untouched") << "texts on screen wait for the next opening";
  panel->OnClose();
  panel->OnOpen();
  EXPECT_EQ(title->GetText(), "300-3");
  EXPECT_EQ(Label(panel, "Body")->GetText(), "a\nb3");
}

TEST_F(GameBaseTest, OpenAndCloseShowAndHideWithoutDestroying) {
  GameBase* first = MakePanel(kPanelWithoutRoot);
  GameBase* second = MakePanel(kPanelWithoutRoot);
  first->Init();
  second->Init();
  first->OnClose();
  EXPECT_FALSE(first->GetNode()->ActiveSelf());
  first->OnOpen();
  EXPECT_TRUE(first->GetNode()->ActiveSelf());
  // The first panel began at index 0, below the second; opening it moved it to the end.
  EXPECT_EQ(first->GetNode()->SiblingIndex(), 1) << "an opened panel is drawn above its siblings";
  first->OnClose();
  // Lets a frame pass, so that a destruction put off until the frame's end would show as well.
  Frames(1);
  EXPECT_FALSE(first->IsDestroyed());
}

TEST_F(GameBaseTest, PopOpenGrowsTheRootInAFifteenthOfASecondEvenAtTimeScaleZero) {
  GameBase* panel = MakePanel(kPanel);
  engine::Node* rootTrans = panel->GetNode()->FindChild("Root");
  panel->Init();
  EXPECT_EQ(panel->m_RootTrans.Get(), rootTrans);
  // Init already shrinks the root to nothing, so the first opening grows it from zero.
  EXPECT_EQ(rootTrans->LocalScale(), engine::Vec3(0, 0, 0));

  engine::Clock::Instance().SetTimeScale(0);
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening == 0 ? "first opening" : "reopening replays it");
    panel->OnOpen();
    // RunUntil counts from the start and not from now, so each opening needs its own base. It has
    // to be real time, as game time stands still here.
    const double openedAt = RealNow();
    Frames(1);
    // Holds on the second pass too, which proves that reopening starts small again instead of
    // staying at full size.
    EXPECT_LT(rootTrans->LocalScale().x, 0.5f);
    RunUntil(openedAt + 0.1);
    EXPECT_GT(rootTrans->LocalScale().x, 0.5f);
    RunUntil(openedAt + 0.16);
    EXPECT_EQ(rootTrans->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(panel->GetNode()->LocalScale(), engine::Vec3(1, 1, 1)) << "only the root scales";
    panel->OnClose();
  }
}

TEST_F(GameBaseTest, APanelWithoutARootChildScalesItself) {
  GameBase* panel = MakePanel(kPanelWithoutRoot);
  panel->Init();
  // With no Root child the panel's node takes that part, so here the panel itself goes from 0 to
  // 1.
  EXPECT_EQ(panel->m_RootTrans.Get(), panel->GetNode());
  EXPECT_EQ(panel->GetNode()->LocalScale(), engine::Vec3(0, 0, 0));
  panel->OnOpen();
  RunUntil(0.2);
  EXPECT_EQ(panel->GetNode()->LocalScale(), engine::Vec3(1, 1, 1));
}

}  // namespace
}  // namespace game
