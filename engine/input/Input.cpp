/*
 * Holds the one pointer and the sensors in a single static state. The feeding calls only append to
 * a queue; BeginFrame drains it into the touch, the button flags and the last position, which the
 * queries then read unchanged until the next frame. A press and release queued together thus show
 * as Began in one frame, Ended in the next and no touch in the third.
 */
#include "engine/input/Input.h"

#include "engine/render/Display.h"

namespace engine {

Input::InputState& Input::State() {
  static InputState state;
  return state;
}

Accelerometer& Input::Sensors() { return State().accelerometer; }

int Input::TouchCount() { return State().touch ? 1 : 0; }

Touch Input::GetTouch(int index) {
  const InputState& s = State();
  return index == 0 && s.touch ? *s.touch : Touch{};
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().downThisFrame; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().upThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && State().down; }

Vec2 Input::PointerPosition() {
  const InputState& s = State();
  if (s.lastPosition) return *s.lastPosition;
  return Display::ScreenSize() * 0.5f;
}

namespace {
Input::FeedObserver& Observer() {
  static Input::FeedObserver observer;
  return observer;
}
void Tell(const char* kind, Vec2 p) {
  // Runs before the event is queued. Cancel does not pass through here, so the observer never
  // hears of it.
  if (Observer()) Observer()(kind, p);
}
}  // namespace

void Input::SetFeedObserver(FeedObserver observer) { Observer() = std::move(observer); }
void Input::Press(Vec2 p) {
  Tell("press", p);
  State().queue.push_back({EventKind::Press, p});
}
void Input::Move(Vec2 p) {
  Tell("move", p);
  State().queue.push_back({EventKind::Move, p});
}
void Input::Release(Vec2 p) {
  Tell("release", p);
  State().queue.push_back({EventKind::Release, p});
}
void Input::Cancel() { State().queue.push_back({EventKind::Cancel, {}}); }

void Input::BeginFrame() {
  InputState& s = State();
  s.accelerometer.Step();
  s.downThisFrame = s.upThisFrame = false;
  // An ended touch stays visible for one full frame and is dropped at the start of the next,
  // before new events are read.
  if (s.touch && (s.touch->phase == TouchPhase::Ended || s.touch->phase == TouchPhase::Canceled)) s.touch.reset();
  const Vec2 previous = s.touch ? s.touch->position : Vec2{};
  if (s.touch) s.touch->phase = TouchPhase::Stationary;

  // Moves are merged; the first press or release ends the frame's share of
  // the queue, so a press and its release never fall in the same frame.
  while (!s.queue.empty()) {
    const PointerEvent event = s.queue.front();
    s.queue.pop_front();
    if (event.kind == EventKind::Move) {
      s.lastPosition = event.position;
      // Without a touch this is a hover, which only updates the last position.
      if (s.touch) s.touch->position = event.position;
      continue;
    }
    if (event.kind == EventKind::Press) {
      if (s.down) continue;  // already pressed: nothing new
      s.down = s.downThisFrame = true;
      s.touch = Touch{0, event.position, {}, TouchPhase::Began};
      s.lastPosition = event.position;
      return;
    }
    if (!s.down) continue;  // a release without a press
    s.down = false;
    s.upThisFrame = true;
    if (event.kind == EventKind::Release) {
      s.touch->position = event.position;
      s.lastPosition = event.position;
    }
    // Measured from the position at the start of the frame, so moves merged above count too: from
    // x 10, a move to 15 and a release at 18 give 8. A cancel keeps the last moved position.
    s.touch->deltaPosition = s.touch->position - previous;
    s.touch->phase = event.kind == EventKind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
    return;
  }
  if (s.touch) {
    s.touch->deltaPosition = s.touch->position - previous;
    if (s.touch->deltaPosition != Vec2{}) s.touch->phase = TouchPhase::Moved;
  }
}

// Also returns the accelerometer, gyro flag and last position to their defaults; the feed observer
// is kept outside this state and stays.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
