/*
 * Keeps one process-wide object holding the run's settings, folders, screen and listeners, and
 * updates it from SDL's events. InstallPlatform fills it from the run options, then hooks event
 * pumping and bridge message delivery into the frame loop. A polled event first changes the
 * object's own state and is then passed to the event listeners, so they see the new state.
 * Headless runs skip event pumping and the real network check.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Locale.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Network.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr double kNetworkRecheckSeconds = 1.0;

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The size check leaves the root "/" alone, while "/data//" becomes "/data".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The user's first preferred locale ("zh_TW"), from SDL or the environment.
std::string UserLocale() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string locale;
    if (locales[0].language) {
      locale = locales[0].language;
      if (locales[0].country) locale += std::string("_") + locales[0].country;
    }
    // The list from SDL belongs to the caller, so the strings are copied into locale before it is
    // freed.
    SDL_free(locales);
    if (!locale.empty()) return locale;
  }
  // Follows the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable
  // that is set but empty is passed over.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

void RefreshScreenFromWindow(SDL_Window* window, ScreenInfo& screen) {
  if (!window) return;
  // Asks for pixels because the plain window size can be in larger units on a high-density
  // display.
  SDL_GetWindowSizeInPixels(window, &screen.width, &screen.height);
  float dpi = 0;
  // A failed or zero reading leaves the previous dpi in place.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0) screen.dpi = dpi;
}

}  // namespace

Platform& Platform::Instance() {
  static Platform platform;
  return platform;
}

// Shutdown clears the temporary path, so after an explicit call this one does nothing.
Platform::~Platform() { Shutdown(); }

const char* Platform::Name() { return "Linux"; }

void Platform::Init(const RunOptions& options) {
  // The name and the headless flag come first because ResolveDataFolder and the content search
  // below read them.
  m_appName = options.appName;
  m_headless = options.headless;
  m_forcedOffline = options.offline;
  m_screen = ScreenInfo{options.windowWidth, options.windowHeight, m_screen.dpi};
  SetSystemLanguage(options.language.empty() ? UserLocale() : options.language);
  m_dataPath = ResolveDataFolder(options);
  if (!options.contentDir.empty()) {
    m_contentPath = WithoutTrailingSeparator(options.contentDir);
  } else {
    char* base = SDL_GetBasePath();
    // SDL_GetBasePath can return null; the working directory then takes the place of the
    // executable's folder.
    const fs::path executableFolder = base ? fs::path(base) : fs::current_path();
    m_contentPath = WithoutTrailingSeparator(FindContentFolder(executableFolder, m_appName).string());
    SDL_free(base);
  }
  if (!m_headless) {
    // The left button is touch 0; nothing may arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) Log::Error(std::string("SDL events unavailable: ") + SDL_GetError());
  }
  Log::Info("Platform: language " + m_language + ", data " + m_dataPath + ", content " + m_contentPath);
}

// Tries the explicit dataDir, then SDL's per-user folder, then a temporary one. Only the last is
// stored in m_tempDataFolder, so Shutdown does not delete a folder meant to last.
std::string Platform::ResolveDataFolder(const RunOptions& options) {
  std::error_code error;
  if (!options.dataDir.empty()) {
    fs::create_directories(options.dataDir, error);
    if (error) Log::Error("Cannot create the data folder " + options.dataDir + ": " + error.message());
    return WithoutTrailingSeparator(options.dataDir);
  }
  if (!m_headless && !options.appName.empty()) {
    if (char* pref = SDL_GetPrefPath("", options.appName.c_str())) {
      std::string path = WithoutTrailingSeparator(pref);
      SDL_free(pref);
      return path;
    }
    Log::Error(std::string("No per-user data folder (") + SDL_GetError() + "); using a temporary one");
  }
  // A temporary folder from an earlier Init is reused, so repeated calls do not leave several
  // behind.
  if (m_tempDataFolder.empty())
    m_tempDataFolder = MakeTempFolder((m_appName.empty() ? std::string("app") : LowerCase(m_appName)) + "-data-");
  if (m_tempDataFolder.empty()) Log::Error("Cannot create a temporary data folder");
  return m_tempDataFolder.string();
}

void Platform::Shutdown() {
  if (m_tempDataFolder.empty()) return;
  std::error_code error;
  // The overload with an error code reports a failed removal without throwing, which matters
  // because the destructor comes through here.
  fs::remove_all(m_tempDataFolder, error);
  m_tempDataFolder.clear();
}

int Platform::AddPauseListener(PauseListener listener) {
  // Pause and event listeners draw their ids from the same counter, so an id belongs to one list
  // and removing it from the other has no effect.
  m_pauseListeners.emplace_back(m_nextListenerId, std::move(listener));
  return m_nextListenerId++;
}

void Platform::RemovePauseListener(int id) {
  std::erase_if(m_pauseListeners, [id](const auto& entry) { return entry.first == id; });
}

void Platform::SetInBackground(bool background) {
  // Losing focus and being minimised can both report the same move to the background; the second
  // report stops here.
  if (background == m_inBackground) return;
  // Set before the listeners run, so IsInBackground agrees with the value they receive.
  m_inBackground = background;
  auto listeners = m_pauseListeners;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener(background);
}

void Platform::SetSystemLanguage(std::string_view locale) { m_language = LanguageFromLocale(locale); }

bool Platform::IsNetworkReachable() {
  // Tested before the headless case, so a headless run can be made offline too.
  if (m_forcedOffline) return false;
  if (m_headless) return true;
  const double now = SteadySeconds();
  // The initial -1 forces a first check. After a check at 10.0 s, a call at 10.4 s gets the cached
  // answer and one at 11.0 s looks again.
  if (m_reachableCheckedAt < 0 || now - m_reachableCheckedAt >= kNetworkRecheckSeconds) {
    m_cachedReachable = HasNetworkInterface();
    m_reachableCheckedAt = now;
  }
  return m_cachedReachable;
}

void Platform::OpenURL(const std::string& url) {
  // Recorded before the headless return, so LastOpenedURL reports links that no browser was asked
  // to open.
  m_lastUrl = url;
  Log::Info("Open link: " + url);
  if (m_headless) return;
  if (SDL_OpenURL(url.c_str()) != 0) Log::Error("Cannot open the link " + url + ": " + SDL_GetError());
}

ScreenOrientation Platform::Orientation() const {
  // A square screen counts as portrait.
  return m_screen.width > m_screen.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

int Platform::AddEventListener(EventListener listener) {
  m_eventListeners.emplace_back(m_nextListenerId, std::move(listener));
  return m_nextListenerId++;
}

void Platform::RemoveEventListener(int id) {
  std::erase_if(m_eventListeners, [id](const auto& entry) { return entry.first == id; });
}

void Platform::PumpEvents() {
  if (m_headless) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Platform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: FrameLoop::Instance().RequestQuit(); break;
    case SDL_APP_DIDENTERBACKGROUND: SetInBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetInBackground(false); break;
    case SDL_WINDOWEVENT: {
      // True for a window's first event, and again when events switch between windows, so the size
      // is read even if no resize is reported. The initial id 0 matches no SDL window.
      const bool firstWindowEvent = m_lastWindowId != event.window.windowID;
      m_lastWindowId = event.window.windowID;
      const uint8_t kind = event.window.event;
      if (firstWindowEvent || kind == SDL_WINDOWEVENT_SIZE_CHANGED || kind == SDL_WINDOWEVENT_SHOWN)
        RefreshScreenFromWindow(SDL_GetWindowFromID(event.window.windowID), m_screen);
      if (kind == SDL_WINDOWEVENT_FOCUS_LOST || kind == SDL_WINDOWEVENT_MINIMIZED) SetInBackground(true);
      if (kind == SDL_WINDOWEVENT_FOCUS_GAINED || kind == SDL_WINDOWEVENT_RESTORED) SetInBackground(false);
      break;
    }
    case SDL_KEYDOWN:
      // Holding P or N down would otherwise toggle over and over. The repeats still reach the
      // listeners below.
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_p) {
        Log::Info(m_inBackground ? "Key P: back to the foreground" : "Key P: to the background");
        SetInBackground(!m_inBackground);
      } else if (event.key.keysym.sym == SDLK_n) {
        m_forcedOffline = !m_forcedOffline;
        Log::Info(m_forcedOffline ? "Key N: network off" : "Key N: network on");
      }
      break;
    default: break;
  }
  // Because of the copy, a listener removed by another during the loop still gets this event, and
  // one added meanwhile starts with the next.
  auto listeners = m_eventListeners;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener(event);
}

void InstallPlatform(const RunOptions& options) {
  Platform::Instance().Init(options);
  // Init runs on every call, but the hooks are added once; a second set would pump events and
  // deliver messages twice a frame.
  static bool installed = false;
  if (installed) return;
  installed = true;
#ifdef __GLIBC__
  // Pictures are megabyte buffers made and freed level after level, many on
  // the decoding threads. A fixed threshold keeps each one its own mapping,
  // given back when freed, instead of a heap that only grows (126 MiB held
  // after every level in a row, 84 MiB with it).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  FrameLoop::Instance().Add(Phase::PollEvents, [] { Platform::Instance().PumpEvents(); });
  FrameLoop::Instance().Add(Phase::PlatformMessages, NativeBridge::DeliverMessages);
}

}  // namespace engine
