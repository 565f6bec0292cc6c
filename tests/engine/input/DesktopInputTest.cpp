// The desktop's SDL events as touch 0, sensor gestures and platform keys,
// fed through SDL's own queue (no window needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/Input.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"

namespace engine {
namespace {

// Tests queue SDL events, run a frame and read the outcome from Input or Platform. Both are
// process-wide, as is the log's quiet flag, so TearDown has to put them back for the tests that
// follow.
class DesktopInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    scratch = MakeTempFolder("closecall-desktop-input-");
    RunOptions options;
    options.headless = false;
    options.dataDir = scratch.string();
    options.contentDir = scratch.string();
    options.language = "en";
    Platform::Instance().Init(options);
    ConnectDesktopInput();
    Input::Reset();
  }
  // Background mode is switched off explicitly because a test that stops halfway may leave it on.
  // The scratch folder is deleted only after the platform has been initialised again with options
  // that don't name it.
  void TearDown() override {
    RunOptions headless;
    headless.headless = true;
    Platform::Instance().SetInBackground(false);
    Platform::Instance().Init(headless);
    Input::Reset();
    std::filesystem::remove_all(scratch);
    Log::SetQuiet(false);
  }
  // SDL copies the event into its queue, so passing the address of a local is enough.
  static void Push(SDL_Event event) { SDL_PushEvent(&event); }
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates must go into the member that matches the event
    // type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  static void Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
  }
  // Events are pumped first so that BeginFrame can turn them into this frame's state. In the other
  // order they would show up a frame late.
  static void Frame() {
    Platform::Instance().PumpEvents();
    Input::BeginFrame();
  }
  std::filesystem::path scratch;
};

TEST_F(DesktopInputTest, LeftButtonIsTouchZeroWithYUp) {
  // SDL counts y down from the top and Input counts it up from the bottom, so 30 becomes height -
  // 30.
  const float height = Display::ScreenSize().y;
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 30);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, height - 30}));
  // The move and the release arrive in one frame. The phase reads Ended, and the pointer still
  // takes the new position.
  Mouse(SDL_MOUSEMOTION, 40, 30);
  Mouse(SDL_MOUSEBUTTONUP, 40, 30);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::PointerPosition(), (Vec2{40, height - 30}));
}

TEST_F(DesktopInputTest, KeysShakeTiltPauseAndCutTheNetwork) {
  Key(SDLK_s);
  Frame();
  EXPECT_GT(Input::Acceleration().y, 0.5f);  // the shake starts upwards
  // The tilt key goes down during the shake and stays down, so the tilt can be read once the shake
  // is over. Releasing the key brings the sensor back to rest.
  Key(SDLK_RIGHT);
  while (Input::Sensors().IsShaking()) Frame();
  Frame();
  EXPECT_GT(Input::Acceleration().x, 0.5f);
  Key(SDLK_RIGHT, SDL_KEYUP);
  Frame();
  EXPECT_EQ(Input::Acceleration(), Accelerometer::kUpright);

  // Both keys are toggles: the first press sends the app to the background and cuts the network,
  // and the second undoes it.
  Key(SDLK_p);
  Key(SDLK_n);
  Frame();
  EXPECT_TRUE(Platform::Instance().IsInBackground());
  EXPECT_FALSE(Platform::Instance().IsNetworkReachable());
  Key(SDLK_p);
  Key(SDLK_n);
  Frame();
  EXPECT_FALSE(Platform::Instance().IsInBackground());
  EXPECT_FALSE(Platform::Instance().ForcedOffline());
}

}  // namespace
}  // namespace engine
