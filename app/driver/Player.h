#pragma once
// Plays the game as a person would, through the real input path: taps and
// drags land on the screen point under an element's centre; shakes and tilts
// feed the accelerometer; the app can be sent to the background.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace app {

class GameSession;

class Player {
 public:
  explicit Player(GameSession& session) : m_session(session) {}

  void Frames(int count);
  void Seconds(double seconds);  // whole frames of 1/60 s
  // Frames until done() holds (checked before each frame); false on timeout.
  bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds);

  // The screen point under the centre of the node's rectangle.
  static engine::Vec2 ScreenPointOf(const engine::Node& node);
  // Whether a finger could touch the node's centre: it lies on the screen.
  static bool OnScreen(const engine::Node& node);
  void TapAt(engine::Vec2 screenPoint);
  // False (and nothing done) when the node's centre is off the screen.
  bool Tap(const engine::Node& node);
  // Press on from, move there in steps, release over to; false (and nothing
  // done) when either lies off the screen.
  bool Drag(const engine::Node& from, const engine::Node& to);
  void DragAt(engine::Vec2 from, engine::Vec2 to);
  // count alternating vertical swings, the first upwards, then rest.
  void Shake(int count);
  void Tilt(engine::Vec3 gravity, int frames);
  void Background(bool background);

  // Called after every frame (the scenario runner samples the game there).
  void SetFrameObserver(std::function<void()> observer) { m_observer = std::move(observer); }

 private:
  void Frame();
  GameSession& m_session;
  std::function<void()> m_observer;
};

}  // namespace app
