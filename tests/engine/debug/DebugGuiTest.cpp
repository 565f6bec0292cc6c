// The debug GUI draws through our renderer after the scene (so captures show
// it) and reads the pointer from our input.
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/debug/DebugGui.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine::test {
namespace {

class DebugGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    DebugGui::Install();
  }
  void TearDown() override { DebugGui::Shutdown(); }
  OffscreenScene scene{200, 200};
};

// A red window over the top quarter of a 200 x 200 stage, a green label in it.
void DrawLabelWindow() {
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(255, 0, 0, 255));
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(200, 50));
  ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoTitleBar);
  ImGui::PushFont(DebugGui::Font(40));
  ImGui::TextColored(ImVec4(0, 1, 0, 1), "60");
  ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleColor();
}

int LabelGlyphPixels(const PixelBuffer& p) {
  int green = 0;
  for (int y = 150; y < 200; ++y)
    for (int x = 0; x < 100; ++x) green += p.At(x, y).g > 0.6f && p.At(x, y).r < 0.4f;
  return green;
}

TEST_F(DebugGuiTest, WindowIsDrawnOverTheSceneWhereItWasPlaced) {
  scene.AddImage("backdrop", {0, 0, 1, 1}, {400, 400});
  DebugGui::AddDrawer(DrawLabelWindow);
  const PixelBuffer p = scene.Draw();
  EXPECT_TRUE(IsNear(p.At(150, 190), {1, 0, 0, 1})) << "the window spans the top quarter";
  EXPECT_TRUE(IsNear(p.At(100, 100), {0, 0, 1, 1})) << "the scene shows below it";
  EXPECT_GT(LabelGlyphPixels(p), 20) << "the label's glyphs";
}

// A player's game shows no overlay: the fonts and their atlas are not made.
// Once shown, the atlas keeps its pixels only in its texture, so a later
// renderer (the window was made again) has them built anew.
TEST(DebugGui, FontsAreMadeForAShownOverlayAndAgainForTheNextRenderer) {
  DebugGui::Install();
  {
    OffscreenScene scene(200, 200);
    scene.Draw();
  }
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 0) << "fonts made with nothing to show";
  const int drawer = DebugGui::AddDrawer(DrawLabelWindow);
  for (int display = 0; display < 2; ++display) {
    OffscreenScene scene(200, 200);
    EXPECT_GT(LabelGlyphPixels(scene.Draw()), 20) << "display " << display;
  }
  DebugGui::RemoveDrawer(drawer);
  DebugGui::Shutdown();
}

TEST_F(DebugGuiTest, ButtonReactsToOurPointer) {
  int presses = 0;
  DebugGui::AddDrawer([&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(200, 200));
    ImGui::Begin("Shot", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove);
    ImGui::SetCursorPos(ImVec2(20, 20));
    if (ImGui::Button("Shot", ImVec2(100, 60))) ++presses;
    ImGui::End();
  });
  const Vec2 onButton{60, 200 - 40};  // screen y up; the button's centre
  const auto frame = [&] {
    Input::BeginFrame();
    scene.Draw();
  };
  Input::Move(onButton);
  frame();
  Input::Press(onButton);
  frame();
  EXPECT_TRUE(DebugGui::WantsPointer());
  Input::Release(onButton);
  frame();
  frame();
  EXPECT_EQ(presses, 1);
}

TEST_F(DebugGuiTest, ATouchOnAGuiWindowDoesNotReachTheGameBelow) {
  Image* backdrop = scene.AddImage("backdrop", {0, 0, 1, 1}, {400, 400});
  Button* button = backdrop->GetNode()->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  DebugGui::AddDrawer([] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(200, 50));
    ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove);
    ImGui::End();
  });
  const auto tap = [&](Vec2 at) {
    for (int phase = 0; phase < 3; ++phase) {
      if (phase == 0) Input::Move(at);
      if (phase == 1) Input::Press(at);
      if (phase == 2) Input::Release(at);
      Input::BeginFrame();
      scene.Draw();  // the GUI's frame: it learns where the pointer is
      EventSystem::Instance().Process();
    }
  };
  tap({100, 180});  // on the window, at the top of the screen
  EXPECT_EQ(clicks, 0);
  tap({100, 60});  // below it, on the game
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
