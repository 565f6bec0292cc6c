/*
 * Turns a person's actions into input followed by frames. Every frame goes through Frame(),
 * including those inside a gesture, which receives it as a callback, so the interrupt check and
 * the observer apply throughout.
 */
#include "app/driver/Player.h"

#include <cmath>

#include "app/driver/GameSession.h"
#include "app/driver/Interrupt.h"
#include "engine/core/Node.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"

namespace app {

namespace {
const engine::Vec3 kAtRest{0, -1, 0};  // an upright phone
constexpr int kDragSteps = 12;
constexpr int kSwingFrames = 3;
}  // namespace

void Player::Frame() {
  // Checked before the session's frame, so an interrupt never cuts one in half.
  if (Interrupted()) throw InterruptedRun{};
  m_session.Frame();
  if (m_observer) m_observer();
}

void Player::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// Rounds to the nearest frame: 0.5 gives 30 frames, 0.005 gives none.
void Player::Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

bool Player::WaitUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const int frames = static_cast<int>(std::lround(timeoutSeconds * 60));
  // One check more than there are frames, so the last frame's outcome counts: a timeout of 1
  // second runs up to 60 frames and 61 checks, and 0 checks once without a frame.
  for (int i = 0; i <= frames; ++i) {
    if (done()) return true;
    if (i < frames) Frame();
  }
  return false;
}

engine::Vec2 Player::ScreenPointOf(const engine::Node& node) {
  const engine::Vec2 centre = node.RectMin() + node.Size() * 0.5f;
  return engine::WorldToScreen(node.LocalToWorldPoint(engine::Vec3(centre)));
}

void Player::TapAt(engine::Vec2 p) {
  engine::TapGesture(p, [this] { Frame(); });
}

bool Player::OnScreen(const engine::Node& node) {
  const engine::Vec2 p = ScreenPointOf(node);
  const engine::Vec2 screen = engine::Display::ScreenSize();
  // The far edges are outside: on a screen 450 wide, x = 450 is off.
  return p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y;
}

bool Player::Tap(const engine::Node& node) {
  if (!OnScreen(node)) return false;
  TapAt(ScreenPointOf(node));
  return true;
}

bool Player::Drag(const engine::Node& from, const engine::Node& to) {
  if (!OnScreen(from) || !OnScreen(to)) return false;
  DragAt(ScreenPointOf(from), ScreenPointOf(to));
  return true;
}

void Player::DragAt(engine::Vec2 a, engine::Vec2 b) {
  engine::DragGesture(a, b, kDragSteps, [this] { Frame(); });
}

void Player::Shake(int count) {
  // Shake(3) swings +1.5, -1.5, +1.5 for three frames each, then rests for one: ten frames in all.
  for (int i = 0; i < count; ++i) Tilt({0, i % 2 == 0 ? 1.5f : -1.5f, 0}, kSwingFrames);
  engine::Input::SetAcceleration(kAtRest);
  Frame();
}

// The tilt stays in force after the call; unlike Shake, nothing here puts the phone back at rest.
void Player::Tilt(engine::Vec3 gravity, int frames) {
  engine::Input::SetAcceleration(gravity);
  Frames(frames);
}

void Player::Background(bool background) {
  engine::Platform::Instance().SetInBackground(background);
  Frame();
}

}  // namespace app
