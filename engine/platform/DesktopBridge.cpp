/*
 * Answers the game's native calls on the desktop. Static calls are matched by name and argument
 * shape and lead to Vibrate or Share, while activity calls only leave a log line. Headless runs
 * stop after logging, before any window or folder is touched.
 */
#include "engine/platform/DesktopBridge.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowShake.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The text takes 15 characters, 8 + 1 + 6, plus the terminator, so it fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

void DesktopBridge::CallStatic(const std::string& method, const BridgeArgs& args) {
  if (method == "Shake") {
    Vibrate();
  } else if (method == "Share" && args.size() == 3 && std::holds_alternative<std::string>(args[2])) {
    Share(std::get<std::string>(args[2]));
  } else {
    Log::Warning("Native helper has no method " + method + " with these arguments");
  }
}

void DesktopBridge::CallActivity(const std::string& method, const BridgeArgs&) { NoteAbsentActivity(method); }

bool DesktopBridge::CallActivityBool(const std::string& method, const BridgeArgs&) {
  NoteAbsentActivity(method);
  return false;
}

void DesktopBridge::Vibrate() {
  Log::Info("Vibrate");
  if (!m_headless) ShakeWindowBriefly(Platform::Instance().LastWindowId());
}

void DesktopBridge::Share(const std::string& imagePath) {
  std::error_code error;
  if (!fs::is_regular_file(imagePath, error)) {
    Log::Error("Share: no picture at " + imagePath);
    return;
  }
  if (m_headless) {
    Log::Info("Share: " + imagePath);
    return;
  }
  const fs::path folder = UserPicturesFolder();
  // The result is not checked here: if the folder cannot be made, the copy below fails and sets
  // the error again.
  fs::create_directories(folder, error);
  const fs::path target =
      folder / (Platform::Instance().AppName() + "-" + TimeStamp() + fs::path(imagePath).extension().string());
  // Names are only exact to the second, so a second share within the same second replaces the
  // first picture.
  fs::copy_file(imagePath, target, fs::copy_options::overwrite_existing, error);
  if (error) {
    Log::Error("Share: cannot copy the picture to " + target.string() + ": " + error.message());
    return;
  }
  Log::Info("Share: picture saved as " + target.string());
  Platform::Instance().OpenURL("file://" + target.string());
}

void DesktopBridge::NoteAbsentActivity(const std::string& method) {
  // The insert succeeds only for a name not seen before, so repeated calls to a method log once
  // per bridge.
  if (m_loggedActivityMethods.insert(method).second)
    Log::Info("Native activity method " + method + " is not available here; it does nothing");
}

}  // namespace engine
