// A capture asked for during a frame's updates is on disk, whole, before the
// next frame's updates run; headless frames without a capture draw nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/FrameLoop.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Asks for a capture in one chosen frame and notes, in every frame's update,
// whether the file is there yet.
class CaptureProbe : public Component {
 public:
  void Update() override {
    seenAtUpdate.push_back(fs::exists(path));
    if (frame++ == captureFrame) Display::RequestCapture(path);
  }
  std::string path;
  int captureFrame = 0, frame = 0;
  std::vector<bool> seenAtUpdate;
};

class CaptureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CaptureTest, FileExistsBeforeTheNextFrameUpdates) {
  InstallUi();
  OffscreenScene scene(32, 48);
  scene.AddImage("green", {0, 1, 0, 1}, {100, 100});
  const fs::path dir = fs::temp_directory_path() / ("capture_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto* probe = Node::Create("probe")->AddComponent<CaptureProbe>();
  probe->path = (dir / GetParam()).string();
  probe->captureFrame = 1;

  const uint64_t renderedBefore = Display::FramesRendered();
  for (int i = 0; i < 4; ++i) FrameLoop::Instance().RunFrame(1.0 / 60);
  EXPECT_EQ(probe->seenAtUpdate, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(Display::FramesRendered() - renderedBefore, 1u) << "only the capture frame is drawn headless";

  SDL_Surface* loaded = IMG_Load(probe->path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 32);
  EXPECT_EQ(loaded->h, 48);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const uint8_t*>(rgba->pixels) + 24 * rgba->pitch + 16 * 4;
  EXPECT_LT(p[0], 40);
  EXPECT_GT(p[1], 215);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::ifstream in(probe->path, std::ios::binary);
  const int first = in.get(), second = in.get();
  if (fs::path(probe->path).extension() == ".jpg")
    EXPECT_TRUE(first == 0xFF && second == 0xD8);
  else
    EXPECT_TRUE(first == 0x89 && second == 'P');
  EXPECT_FALSE(fs::exists(probe->path + ".tmp"));
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Formats, CaptureTest, ::testing::Values("ScreenShot.jpg", "shot.png"),
                         [](const auto& info) { return fs::path(info.param).extension().string().substr(1); });

TEST(Capture, UnwritablePathLogsAndDoesNotStopTheFrame) {
  InstallUi();
  OffscreenScene scene(16, 16);
  const testsupport::LogCapture log;
  Display::RequestCapture("/nonexistent-folder/x/shot.png");
  FrameLoop::Instance().RunFrame(1.0 / 60);
  // The writer's error line reaches the main thread with the next frame.
  FrameLoop::Instance().RunFrame(1.0 / 60);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_FALSE(Display::CapturePending());
}

// A disk that fills up halfway through the picture: the write fails, which
// must show as one error line and no file at all, never a cut picture. The
// file size limit makes the disk "full" for this process only.
TEST_P(CaptureTest, FullDiskLeavesNoPictureAndSaysSo) {
  InstallUi();
  OffscreenScene scene(64, 64);
  scene.AddImage("green", {0, 1, 0, 1}, {100, 100});
  const fs::path dir = fs::temp_directory_path() / ("capture_full_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / GetParam()).string();
  const testsupport::LogCapture log;
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 100;  // bytes: less than any picture
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  Display::RequestCapture(path);
  FrameLoop::Instance().RunFrame(1.0 / 60);
  FrameLoop::Instance().RunFrame(1.0 / 60);  // the writer's outcome reaches the main thread
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
