// The UI root on its real template: the screen fit, the veil, the top and
// floating messages, the click effect and the capture for sharing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Text.h"
#include "game/services/ScheduleManager.h"
#include "game/ui/UIRoot.h"
#include "tests/game/ui/UiTestFixture.h"

namespace game {
namespace {

class UIRootTest : public uitest::UiTest {};

// One screen and the fit expected of it. adScale is screen pixels per reference unit,
// fullScreenSize the screen measured in those units, and fullScreenScale that size divided by the
// 720 by 1280 reference, so the three must be changed together.
struct ScreenCase {
  const char* name;
  int width, height;
  engine::ScaleMatch match;
  float adScale;
  engine::Vec2 fullScreenScale, fullScreenSize;
  float upPos;
};

TEST_F(UIRootTest, FitsTheScreenAgainstTheReferenceResolution) {
  // 1080x2340 is fitted by width: 1080 / 720 = 1.5, so its height is 2340 / 1.5 = 1560 units and
  // 1560 / 1280 = 1.21875. 1536x2048 is fitted by height: 2048 / 1280 = 1.6, so its width is 1536
  // / 1.6 = 960 units and 960 / 720 = 4 / 3. In both the matched axis keeps a scale of 1 and the
  // other one grows.
  const ScreenCase cases[] = {
      {"1080x1920 (16:9)", 1080, 1920, engine::ScaleMatch::Height, 1.5f, {1, 1}, {720, 1280}, 0},
      {"1080x2340 (tall)", 1080, 2340, engine::ScaleMatch::Width, 1.5f, {1, 1.21875f}, {720, 1560}, 75},
      {"1536x2048 (4:3)", 1536, 2048, engine::ScaleMatch::Height, 1.6f, {4.0f / 3, 1}, {960, 1280}, 0},
      {"2340x1080 (landscape)",
       2340,
       1080,
       engine::ScaleMatch::Height,
       0.84375f,
       {2340 / (0.84375f * 720), 1},
       {2773.333f, 1280},
       75},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    UIRoot* root = StartUi(c.width, c.height);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(UIRoot::Instance(), root);
    EXPECT_EQ(root->m_RealScreenSize, engine::Vec2(float(c.width), float(c.height)));
    EXPECT_FLOAT_EQ(root->m_AdScale, c.adScale);
    EXPECT_NEAR(root->m_FullScreenScale.x, c.fullScreenScale.x, 1e-4);
    EXPECT_NEAR(root->m_FullScreenScale.y, c.fullScreenScale.y, 1e-4);
    // The landscape width is 2340 / 0.84375 = 2773.33 recurring and is rounded in the table, so
    // the sizes are compared within a hundredth of a unit.
    EXPECT_NEAR(root->m_FullScreenSize.x, c.fullScreenSize.x, 1e-2);
    EXPECT_NEAR(root->m_FullScreenSize.y, c.fullScreenSize.y, 1e-2);
    EXPECT_EQ(root->m_UpPos, c.upPos);
    EXPECT_EQ(root->GetNode()->GetComponent<engine::CanvasScaler>()->Match(), c.match);
    // The veil is one of the template's full-screen rectangles: it covers the screen exactly.
    EXPECT_NEAR(root->m_LoadingBG->GetNode()->Size().x, c.fullScreenSize.x, 1e-2);
    EXPECT_NEAR(root->m_LoadingBG->GetNode()->Size().y, c.fullScreenSize.y, 1e-2);
    EXPECT_NEAR(root->GetNode()->Size().x, c.fullScreenSize.x, 1e-2);
    EXPECT_NEAR(root->GetNode()->Size().y, c.fullScreenSize.y, 1e-2);
  }
}

TEST_F(UIRootTest, TheVeilBlocksTouchesOnlyWhileShownAndItsSignSpinsAtTimeScaleZero) {
  UIRoot* root = StartUi();
  engine::Node* veil = root->m_LoadingBG->GetNode();
  engine::Node* sign = root->m_LoadingSign->GetNode();
  const engine::Vec2 centre = engine::Display::ScreenSize() * 0.5f;
  // An empty hit list becomes nullptr, so the checks can tell a touch that nothing takes from one
  // that some other node takes.
  auto topHit = [&] {
    auto hits = engine::RaycastAll(centre);
    return hits.empty() ? nullptr : hits.front();
  };
  EXPECT_EQ(topHit(), nullptr);

  // The scale is 0 before the veil appears, so a spin driven by game time would stay at 0 degrees
  // and fail the checks below.
  engine::Clock::Instance().SetTimeScale(0);
  root->ShowLoading();
  EXPECT_EQ(topHit(), veil);
  EXPECT_FLOAT_EQ(root->m_LoadingBG->Alpha(), 0.4f);
  EXPECT_TRUE(root->m_LoadingSign->Enabled());
  // Half a second is a quarter of the turn, hence 90 degrees. At 180 degrees a second the
  // tolerance of 3.5 allows about 0.02 s of frame rounding.
  RunUntil(0.5);
  EXPECT_NEAR(sign->LocalEuler().z, -90, 3.5);  // a full turn every 2 s, on real time
  // RunUntil takes a point in time, not a length: 2.5 s is one whole turn after the last check, so
  // the same angle is due.
  RunUntil(2.5);
  EXPECT_NEAR(sign->LocalEuler().z, -90, 3.5);  // each turn starts again from 0

  root->HideLoading();
  EXPECT_EQ(topHit(), nullptr);
  EXPECT_FLOAT_EQ(root->m_LoadingBG->Alpha(), 0);
  EXPECT_FALSE(root->m_LoadingSign->Enabled());
  // The angle must hold exactly from here on, which shows that the spin itself has stopped and not
  // just that its image is off.
  const float stoppedAt = sign->LocalEuler().z;
  RunUntil(3);
  EXPECT_EQ(sign->LocalEuler().z, stoppedAt);
}

TEST_F(UIRootTest, ASecondTopMessageStaysThreeSecondsAfterTheLatestCall) {
  UIRoot* root = StartUi();
  EXPECT_FALSE(root->m_TopText->Enabled());
  root->ShowTop("first");
  EXPECT_TRUE(root->m_TopText->Enabled());
  EXPECT_TRUE(root->m_TopBG->Enabled());
  // The first message would be hidden at 3 s. The second call at 2 s moves that to 2 + 3 = 5 s,
  // and the checks at 4.95 and 5.05 stand on either side of it.
  RunUntil(2);
  root->ShowTop(LanguageID::GamePause);
  EXPECT_EQ(root->m_TopText->GetText(), "300-2");
  RunUntil(4.95);
  EXPECT_TRUE(root->m_TopText->Enabled()) << "hidden by the first call's timer";
  RunUntil(5.05);
  EXPECT_FALSE(root->m_TopText->Enabled());
  EXPECT_FALSE(root->m_TopBG->Enabled());
}

TEST_F(UIRootTest, AFloatStandsRisesAndFadesAndANewOneRestartsIt) {
  UIRoot* root = StartUi();
  engine::Node* floatNode = root->m_FloatText->GetNode();
  // The resting height is read before the first message moves the node, as the later checks
  // measure against it.
  const float restY = floatNode->AnchoredPosition().y;
  EXPECT_FALSE(floatNode->ActiveInHierarchy()) << "shown before any message";

  engine::Clock::Instance().SetTimeScale(0);  // a window that stops the game is open
  root->ShowFloat("first");
  EXPECT_TRUE(floatNode->ActiveInHierarchy());
  // At 1.9 s the message has not begun to move, so height and opacity are compared exactly. By 2.5
  // s it is part of the way up to 200 and partly faded.
  RunUntil(1.9);
  EXPECT_EQ(floatNode->AnchoredPosition().y, restY);
  EXPECT_EQ(root->m_FloatText->Alpha(), 1);
  RunUntil(2.5);
  const float risingY = floatNode->AnchoredPosition().y;
  EXPECT_GT(risingY, restY);
  EXPECT_LT(risingY, 200);
  EXPECT_LT(root->m_FloatText->Alpha(), 1);

  // This call comes in the middle of the first rise, so it has to put back both height and
  // opacity. One frame is run to let the restarted animation apply its first values.
  root->ShowFloat(LanguageID::GameLackAchieve);
  Frames(1);
  EXPECT_EQ(root->m_FloatText->GetText(), "307-2");
  EXPECT_NEAR(floatNode->AnchoredPosition().y, restY, 1e-3);
  EXPECT_NEAR(root->m_FloatText->Alpha(), 1, 1e-6);
  EXPECT_NEAR(root->m_FloatBG->Alpha(), 1, 1e-6);
  // Timed from the second call at 2.5 s. The animation must finish on its end values exactly, with
  // text and background both fully faded.
  RunUntil(2.5 + 3.05);
  EXPECT_EQ(floatNode->AnchoredPosition().y, 200);
  EXPECT_EQ(root->m_FloatText->Alpha(), 0);
  EXPECT_EQ(root->m_FloatBG->Alpha(), 0);
}

TEST_F(UIRootTest, EveryTouchPlaysTheClickEffectWhereTheFingerIs) {
  UIRoot* root = StartUi();
  engine::Node* effect = root->m_ClickEffectTrans.Get();
  const engine::Vec3 templateScale{1, 1, 1};
  EXPECT_EQ(effect->LocalScale(), engine::Vec3(0, 0, 0)) << "visible before any touch";

  const engine::Vec2 finger{300, 900};
  engine::Input::Press(finger);
  // The press is only noticed when a frame runs, so the effect has no place to be checked before
  // this.
  Frames(1);
  const engine::Vec3 world = engine::ScreenToWorld(finger);
  EXPECT_NEAR(effect->WorldPosition().x, world.x, 1e-3);
  EXPECT_NEAR(effect->WorldPosition().y, world.y, 1e-3);
  const double pressedAt = RealNow();
  // In the first part the effect grows from nothing at full opacity; the fade has not started at
  // 0.45 s.
  RunUntil(pressedAt + 0.45);
  EXPECT_GT(effect->LocalScale().x, 0);
  EXPECT_LT(effect->LocalScale().x, templateScale.x);
  EXPECT_NEAR(root->m_ClickEffectTrans->GetComponent<engine::Image>()->Alpha(), 1, 1e-6);
  // After the run the effect keeps its full size and is hidden by opacity alone, unlike before the
  // first touch, when its scale hides it.
  RunUntil(pressedAt + 1.05);
  EXPECT_EQ(effect->LocalScale(), templateScale);
  EXPECT_EQ(effect->GetComponent<engine::Image>()->Alpha(), 0) << "back to the template's opacity";

  // Holding the finger down plays nothing new; the next touch restarts the effect there.
  engine::Input::Release(finger);
  // A frame must pass with the finger up, so that the next press counts as a new touch and not as
  // the same one held.
  Frames(1);
  engine::Input::Press({100, 100});
  Frames(1);
  EXPECT_NEAR(effect->WorldPosition().x, engine::ScreenToWorld({100, 100}).x, 1e-3);
  // The last run left the scale at 1, so a value this small proves that the growth began again
  // from 0.
  EXPECT_LT(effect->LocalScale().x, 0.1f);
}

TEST_F(UIRootTest, CaptureShareWritesTheScreenshotBeforeItsCallbackRuns) {
  UIRoot* root = StartUi(180, 320);
  const std::filesystem::path shot = DataFile("ScreenShot.jpg");
  // The nested callbacks hold these locals by reference, so both frames must run before the test
  // returns.
  bool existedAtCallback = false;
  int calls = 0;
  // Asked for inside a frame, as a button or a scheduled ending does.
  ScheduleManager::Instance()->DelayFrame([&] {
    root->CaptureShare([&] {
      ++calls;
      existedAtCallback = std::filesystem::exists(shot);
    });
  });
  // The first frame runs the delayed call, which asks for the capture; the second runs the
  // callback. Checking after each one pins the order as well as the count.
  Frames(1);
  EXPECT_EQ(calls, 0) << "the callback runs one frame after the capture";
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(existedAtCallback);
}

TEST_F(UIRootTest, AMissingTemplateGivesNoRootAndOneErrorLine) {
  // The plain default content lacks the "UIRoot" template that DefaultContent adds, and this is
  // what makes the start fail.
  gametest::TestContent content = gametest::TestContent::Default();
  EXPECT_EQ(StartUi(1080, 1920, content), nullptr);
  EXPECT_EQ(CountLogs("UIRoot"), 1u);
  EXPECT_EQ(UIRoot::Instance(), nullptr);
}

}  // namespace
}  // namespace game
