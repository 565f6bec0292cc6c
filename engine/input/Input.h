#pragma once
// The touch screen and the motion sensor as the game reads them, once a frame.
//
// One pointer: touch 0 (the left mouse button on the desktop, injected in
// headless runs). Each frame takes at most one press or release from the
// queue, so a tap always shows a Began frame and an Ended frame; the touch
// count still includes the touch in the frame it ended or was cancelled.
// Screen space is pixels, origin bottom-left, y up.
//
// The accelerometer reads in g with gravity, on the phone's portrait axes
// (x right, y up the screen, z out of it): upright at rest about (0, -1, 0).
#include <deque>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Accelerometer.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- queries (main thread) ---
  static int TouchCount();
  static Touch GetTouch(int index);  // index 0 only; a default Touch otherwise
  // The primary pointer went down / was released (or cancelled) this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);  // held
  // Last known pointer position; the screen centre before any touch.
  static Vec2 PointerPosition();

  static Vec3 Acceleration() { return Sensors().Reading(); }
  static Accelerometer& Sensors();
  static bool GyroEnabled() { return State().gyro; }
  static void SetGyroEnabled(bool enabled) { State().gyro = enabled; }

  // --- feeding (desktop events, headless runs, tests) ---
  static void Press(Vec2 screenPoint);
  static void Move(Vec2 screenPoint);  // a drag while pressed, a hover otherwise
  static void Release(Vec2 screenPoint);
  static void Cancel();  // the system took the touch away
  // Hears every press, move and release fed in ("press", "move", "release"),
  // as it is fed (the session recorder); an empty one stops it.
  using FeedObserver = std::function<void(const char* kind, Vec2 screenPoint)>;
  static void SetFeedObserver(FeedObserver observer);
  static void SetAcceleration(Vec3 g) { Sensors().SetResting(g); }

  // Turns the queued events into this frame's state (Phase::PollEvents).
  static void BeginFrame();
  // Forgets every touch and queued event (a new test, a new world).
  static void Reset();

 private:
  enum class EventKind { Press, Move, Release, Cancel };
  struct PointerEvent {
    EventKind kind;
    Vec2 position;
  };
  struct InputState {
    std::deque<PointerEvent> queue;
    std::optional<Touch> touch;  // touch 0 this frame
    bool down = false, upThisFrame = false, downThisFrame = false;
    std::optional<Vec2> lastPosition;
    Accelerometer accelerometer;
    bool gyro = false;
  };
  static InputState& State();
};

// Reads the queued pointer events and the sensors every frame in
// Phase::PollEvents; on the desktop also turns SDL's mouse, finger and key
// events into them. Call after InstallPlatform.
void InstallInput();

}  // namespace engine
