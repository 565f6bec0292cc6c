#pragma once
// The native side as it is off Android. Vibration shakes the window briefly;
// sharing copies the picture into the user's Pictures folder and opens it
// (headless runs only log both); the activity's ad network is absent, so its
// calls do nothing and answer false.
#include <set>

#include "engine/platform/NativeBridge.h"

namespace engine {

class DesktopBridge final : public NativeBridge {
 public:
  explicit DesktopBridge(bool headless) : m_headless(headless) {}

  void CallStatic(const std::string& method, const BridgeArgs& args) override;
  void CallActivity(const std::string& method, const BridgeArgs& args) override;
  bool CallActivityBool(const std::string& method, const BridgeArgs& args) override;

 private:
  void Vibrate();
  void Share(const std::string& imagePath);
  void NoteAbsentActivity(const std::string& method);

  bool m_headless;
  std::set<std::string> m_loggedActivityMethods;
};

}  // namespace engine
