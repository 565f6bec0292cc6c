#pragma once
// What the app and its command line asked for, handed to every module that needs it.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct RunOptions {
  // The app's own name: its per-user data folder, its share/ folder (lower
  // case) and the names of saved pictures. Empty: data goes to a temporary folder.
  std::string appName;
  bool headless = false;
  std::optional<uint64_t> frames;  // quit after this many frames
  std::string screenshotPath;      // capture of the last frame (.png or .jpg)
  std::string dataDir;             // persistent folder; empty: the platform's
  std::string contentDir;          // read-only content folder; empty: next to the executable
  std::string language;            // overrides the system language (zh-Hans, en, ...)
  bool offline = false;
  uint64_t seed = 0x5eed;
  int windowWidth = 450, windowHeight = 800;
  bool debug = false;  // show the debug overlays
  // Ad services: "sim" (desktop simulators), "none" (no ads) or "fail" (every
  // load fails). Empty: "sim" with a window, "none" headless.
  std::string ads;
};

}  // namespace engine
