#pragma once
// The seam to the native side of the application. On Android it is the Java
// bridge: static methods of the application's helper class, instance methods
// of the current activity, and messages from Java to a component method by
// name. Elsewhere a stand-in answers (DesktopBridge), and tests install a
// RecordingBridge.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Java String, int or boolean.
using BridgeArg = std::variant<std::string, int, bool>;
using BridgeArgs = std::vector<BridgeArg>;

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;

  // Static method of the application's helper class ("Shake", "Share").
  virtual void CallStatic(const std::string& method, const BridgeArgs& args) = 0;
  // Instance methods of the current activity, without and with a boolean result.
  virtual void CallActivity(const std::string& method, const BridgeArgs& args) = 0;
  virtual bool CallActivityBool(const std::string& method, const BridgeArgs& args) = 0;

  // The bridge in use: the one installed, else the platform's stand-in.
  static NativeBridge& Current();
  static void SetCurrent(std::unique_ptr<NativeBridge> bridge);  // nullptr: back to the stand-in

  // A message for the handler `method` (registered with a string argument or
  // none) of the components on the active node named `nodeName`. Safe from any
  // thread; delivered on the main thread at the start of the next frame.
  static void SendMessage(std::string nodeName, std::string method, std::string argument);
  // Delivers every message queued so far (Phase::PlatformMessages).
  static void DeliverMessages();
  static size_t PendingMessageCount();
};

}  // namespace engine
