#pragma once
// Application services of the platform the game runs on: frame rate, running
// in the background and the background/foreground notification, the system
// language, the persistent and content folders, network reachability, opening
// links, and the screen. On the desktop it also pumps SDL's events once a
// frame (Phase::PollEvents) and hands them to listeners (the input module).
//
// Desktop keys: P toggles background/foreground, N toggles the network.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RunOptions.h"

union SDL_Event;

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown };

// The device's screen: on the desktop the game window in pixels, followed
// from its window events; headless the window size of the run options.
struct ScreenInfo {
  int width = 450, height = 800;
  float dpi = 160;
};

class Platform {
 public:
  static Platform& Instance();
  ~Platform();

  // Reads the run options; on the desktop also sets SDL's input hints and
  // starts SDL's event subsystem. Call before the window is created.
  void Init(const RunOptions& options);
  // Ends the run: removes a temporary data folder made for a headless run.
  void Shutdown();
  bool IsHeadless() const { return m_headless; }
  const std::string& AppName() const { return m_appName; }
  // "Linux" here (the bundle folder's platform name).
  static const char* Name();

  // --- frame rate and background ---
  void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
  int TargetFrameRate() const { return m_targetFrameRate; }
  void SetRunInBackground(bool run) { m_runInBackground = run; }
  bool RunInBackground() const { return m_runInBackground; }

  // Listeners hear true when the game goes to the background and false when
  // it comes back, on the main thread, once per change.
  using PauseListener = std::function<void(bool paused)>;
  int AddPauseListener(PauseListener listener);
  void RemovePauseListener(int id);
  bool IsInBackground() const { return m_inBackground; }
  void SetInBackground(bool background);  // window focus, key P, tests

  // --- language ---
  // "zh-Hans", "zh-Hant", "zh", "ja", "ko" or the language's own code (see Locale.h).
  const std::string& SystemLanguage() const { return m_language; }
  void SetSystemLanguage(std::string_view locale);  // any locale spelling

  // --- folders (no trailing separator) ---
  const std::string& PersistentDataPath() const { return m_dataPath; }
  const std::string& ContentPath() const { return m_contentPath; }

  // --- network ---
  // Desktop: an interface other than loopback is up with an address (looked
  // at most once a second). Headless: reachable. Either way false while forced offline.
  bool IsNetworkReachable();
  void SetForcedOffline(bool offline) { m_forcedOffline = offline; }
  bool ForcedOffline() const { return m_forcedOffline; }

  // Opens a link in the system browser (headless runs only log it).
  void OpenURL(const std::string& url);
  const std::string& LastOpenedURL() const { return m_lastUrl; }

  // --- screen ---
  const ScreenInfo& Screen() const { return m_screen; }
  void SetScreen(const ScreenInfo& screen) { m_screen = screen; }
  // Landscape when wider than high.
  ScreenOrientation Orientation() const;

  // --- events (desktop) ---
  using EventListener = std::function<void(const SDL_Event&)>;
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);
  // Drains SDL's queue: listeners, quit, focus, keys P and N.
  void PumpEvents();
  // The window that last sent an event (nullptr if none yet).
  uint32_t LastWindowId() const { return m_lastWindowId; }

 private:
  Platform() = default;
  void HandleEvent(const SDL_Event& event);
  std::string ResolveDataFolder(const RunOptions& options);

  bool m_headless = true;
  std::string m_appName;
  int m_targetFrameRate = 60;
  bool m_runInBackground = false;
  bool m_inBackground = false;
  bool m_forcedOffline = false;
  bool m_cachedReachable = true;
  double m_reachableCheckedAt = -1;
  std::string m_language = "en";
  std::string m_dataPath, m_contentPath, m_lastUrl;
  std::filesystem::path m_tempDataFolder;  // removed at shutdown
  ScreenInfo m_screen;
  uint32_t m_lastWindowId = 0;
  int m_nextListenerId = 1;
  std::vector<std::pair<int, PauseListener>> m_pauseListeners;
  std::vector<std::pair<int, EventListener>> m_eventListeners;
};

// Initialises the platform and pumps its events in Phase::PollEvents. Call it
// before InstallInput so that input sees each frame's events in that frame.
void InstallPlatform(const RunOptions& options);

}  // namespace engine
