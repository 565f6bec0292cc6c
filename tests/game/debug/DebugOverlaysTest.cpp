/*
 * Drives the log console, the frame counter and the screenshot button frame by frame, and checks
 * their state and, for captures, the pixels that reach the file. The plain tests need only a World
 * and talk to a component directly. The fixture tests open a headless display with rendering and
 * the debug GUI, and read captures back from a data folder. A capture is requested first and drawn
 * by the frames run after it, so every request here is followed by a call to Frames.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "game/core/BootNode.h"
#include "game/services/FPSCounter.h"
#include "game/services/LogToScreen.h"
#include "game/services/ScreenShot.h"

using namespace game;

namespace {

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::FrameLoop::Instance().RunFrame(1.0 / 60);
}

TEST(LogToScreenTest, AnErrorOpensAClosedConsoleAndAWarningDoesNot) {
  engine::World world;
  auto* console = engine::Node::Create("Boot")->AddComponent<LogToScreen>();
  console->m_DrawWindow = false;
  // Quiet mode does not keep messages from the console: both still arrive, as the size check below
  // shows. It is static state, so it is switched off again for the tests that follow.
  engine::Log::SetQuiet(true);
  engine::Log::Warning("a warning");
  EXPECT_FALSE(console->m_DrawWindow);
  engine::Log::Error("an error");
  engine::Log::SetQuiet(false);
  EXPECT_TRUE(console->m_DrawWindow);
  ASSERT_EQ(console->logs.size(), 2u);
  EXPECT_EQ(console->logs[1].type, engine::LogType::Error);
}

TEST(LogToScreenTest, CollapseHidesConsecutiveRepeatsOnly) {
  engine::World world;
  auto* console = engine::Node::Create("Boot")->AddComponent<LogToScreen>();
  // The last "same" survives collapsing because the line before it is "other"; only a line equal
  // to its direct predecessor is hidden.
  for (const char* m : {"same", "same", "same", "other", "same"}) console->HandleLog(m, "", engine::LogType::Log);
  console->ToggleCollapse();
  std::vector<std::string> shown;
  for (const auto& [text, colour] : console->VisibleLines()) shown.push_back(text);
  EXPECT_EQ(shown, (std::vector<std::string>{"same", "other", "same"}));
  // Collapsing filters the view, not the stored log, so switching it off brings back all five
  // lines.
  console->ToggleCollapse();
  EXPECT_EQ(console->VisibleLines().size(), 5u);
  console->HandleLog("boom", "at Level0.Update", engine::LogType::Error);
  EXPECT_EQ(console->VisibleLines().back().first, "boom\nat Level0.Update");
}

TEST(FPSCounterTest, ReadsSixtyAtASteadySixtyFramesPerSecond) {
  engine::World world;
  // The clock is shared by the whole process and may hold time from an earlier test.
  engine::Clock::Instance().Reset();
  auto* counter = engine::Node::Create("Boot")->AddComponent<FPSCounter>();
  Frames(120);
  // 1.0 / 60 is not exact in binary, so summed frame times can fall just short of a second or just
  // past it; 59 is accepted too.
  EXPECT_GE(counter->FPS(), 59);
  EXPECT_LE(counter->FPS(), 60);
}

class ScreenShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RunOptions options;
    options.headless = true;
    options.windowWidth = 180;
    options.windowHeight = 320;
    // One folder per process: ctest runs the tests of this fixture side by side.
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("closecall-shot-test-" + std::to_string(::getpid()))).string();
    // The capture test takes any file it does not know for the new screenshot, so leftovers of an
    // earlier process with the same id must go.
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    engine::Platform::Instance().Init(options);
    // A fatal failure here skips the test body, but gtest still runs TearDown.
    ASSERT_TRUE(engine::Display::Open(options));
    engine::InstallRendering();
    engine::DebugGui::Install();
  }
  void TearDown() override {
    engine::DebugGui::Shutdown();
    engine::Display::Close();
    std::filesystem::remove_all(engine::Platform::Instance().PersistentDataPath());
  }
  engine::World world;
};

// Decodes to one fixed byte order so that two files can be compared by picture, not by encoding. A
// 180 by 320 picture gives 720 * 320 = 230400 bytes; a file that cannot be loaded gives an empty
// vector.
std::vector<uint8_t> Pixels(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::vector<uint8_t> out(static_cast<uint8_t*>(rgba->pixels),
                           static_cast<uint8_t*>(rgba->pixels) + rgba->pitch * rgba->h);
  SDL_FreeSurface(rgba);
  return out;
}

TEST_F(ScreenShotTest, TheCaptureNeverShowsTheButton) {
  const std::string dir = engine::Platform::Instance().PersistentDataPath();
  auto* shot = BootNode()->AddComponent<ScreenShot>();

  // The GUI lays a new window out in its first frame and draws it from the second.
  for (int i = 0; i < 2; ++i) {
    // Both rounds write the same file, so the second frame's picture is the one that stays.
    engine::Display::RequestCapture(dir + "/with-button.png");
    Frames(1);
  }
  shot->SetEnabled(false);
  engine::Display::RequestCapture(dir + "/without-button.png");
  Frames(1);
  shot->SetEnabled(true);
  Frames(1);

  shot->Shoot();
  EXPECT_FALSE(shot->Enabled());
  Frames(3);
  std::string captured;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "with-button.png" && name != "without-button.png") captured = entry.path().string();
  }
  ASSERT_FALSE(captured.empty()) << "no capture written to the data folder";
  // Without this check the next one would prove nothing: the button has to make a visible
  // difference.
  EXPECT_NE(Pixels(dir + "/with-button.png"), Pixels(dir + "/without-button.png"));
  EXPECT_EQ(Pixels(captured), Pixels(dir + "/without-button.png"));
  Frames(6);  // 0.1 s of game time after the press
  // With the three frames run before the comparison, nine frames have passed since Shoot.
  EXPECT_TRUE(shot->Enabled());
}

TEST_F(ScreenShotTest, TheConsoleTheFrameRateAndTheButtonLieApart) {
  auto* console = BootNode()->AddComponent<LogToScreen>();
  console->m_DrawWindow = true;
  BootNode()->AddComponent<FPSCounter>();
  BootNode()->AddComponent<ScreenShot>();
  // A headless run draws the overlays only for a capture; the first frame lays them out.
  for (int i = 0; i < 2; ++i) {
    engine::Display::RequestCapture(engine::Platform::Instance().PersistentDataPath() + "/overlays.png");
    Frames(1);
  }
  const char* names[] = {"Console###1", "##fps", "##shot"};
  std::vector<ImRect> rects;
  for (const char* name : names) {
    const ImGuiWindow* window = ImGui::FindWindowByName(name);
    ASSERT_NE(window, nullptr) << name;
    rects.push_back(window->Rect());
  }
  // Starting b after a compares each pair once: 0-1, 0-2, 1-2.
  for (size_t a = 0; a < rects.size(); ++a)
    for (size_t b = a + 1; b < rects.size(); ++b)
      EXPECT_FALSE(rects[a].Overlaps(rects[b])) << names[a] << " and " << names[b];
}

TEST(ScreenShotNameTest, IsTheTimeOfDayInTicks) {
  const std::string name = ScreenShot::CaptureFileName();
  // A shorter name would make the unsigned size() - 4 wrap around, and substr would throw.
  ASSERT_GT(name.size(), 4u);
  EXPECT_EQ(name.substr(name.size() - 4), ".png");
  const long long ticks = std::stoll(name.substr(0, name.size() - 4));
  EXPECT_GE(ticks, 0);
  // Ten million ticks a second make a day 864,000,000,000 ticks, which the name must stay below.
  EXPECT_LT(ticks, 24LL * 3600 * 10000000);
}

}  // namespace
