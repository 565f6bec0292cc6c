#include "app/driver/GameSession.h"

#include <chrono>
#include <thread>

#include "engine/ads/AdServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/assets/AssetBundleManager.h"
#include "game/boot/Boot.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelPictures.h"
#include "game/services/DebugOverlays.h"

namespace app {

GameSession::GameSession(const engine::RunOptions& options) : m_options(options) {
  m_world.emplace();
  engine::Log::SetMainThread();
  engine::Random::Instance().Seed(options.seed);
  engine::Clock::Instance().Reset();
  engine::FrameLoop::Instance().ClearQuit();
  engine::Input::Reset();
  // The platform pumps events before input reads them, and the display
  // exists before anything draws.
  engine::InstallPlatform(options);
  // The native ad network's messages go to the boot component by name.
  engine::InstallAdServices(options, "GameManager");
  engine::InstallAudio(options);
  if (!engine::Display::Open(options)) engine::Log::Error("No display could be opened; running without one");
  engine::InstallUi();
  engine::InstallInput();
  engine::TweenManager::Install();
  game::RegisterGameTypes();
  m_boot = game::Boot();
  game::AddDebugOverlays(*m_boot, options.debug);
}

GameSession::~GameSession() {
  game::GameDataManager::FinishWrites();  // what the last frame changed is on disk before the run ends
  m_world.reset();                        // frees the game's nodes while the display still exists
  game::LevelPictures::Release();
  engine::TweenManager::Instance().KillAll();
  engine::TaskScheduler::Instance().Clear();
  engine::ShutdownAdServices();
  engine::Display::Close();
  engine::Platform::Instance().Shutdown();
}

void GameSession::Frame() {
  // A headless frame takes no wall time, so a bundle opening on the loader
  // thread would take a different number of frames from run to run; waiting
  // for the loader keeps every headless run frame for frame the same.
  if (m_options.headless || m_deterministic)
    while (game::AssetBundleManager::Instance()->IsReadingBundle())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // So does waiting for the save writer, whose outcome the frame reports. A
  // window never waits for it: that wait is the disk time the writer keeps
  // out of the player's frames.
  if (m_options.headless) game::FileManager::FinishWrites();
  const double natural = m_pacer.WaitForNextFrame();
  engine::FrameLoop::Instance().RunFrame(m_deltaSource ? m_deltaSource(natural) : natural);
  ++m_frames;
}

}  // namespace app
