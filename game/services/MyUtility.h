#pragma once
// Device helpers behind the native bridge: one short vibration (when the
// player allows it) and handing the last screen capture to the share dialog.
namespace game {

class MyUtility {
 public:
  static float ScreenScale() { return 1.0f; }
  // Vibrates once unless "Shake" is stored as false; the type changes nothing.
  static void Shake(int type);
  // Shares "ScreenShot.jpg" of the persistent folder (written by UIRoot::CaptureShare).
  static void Share();
};

}  // namespace game
