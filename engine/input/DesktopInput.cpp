/*
 * Translates SDL events into the calls that feed Input. One listener passes each event to
 * HandleEvent, which queues pointer events in screen coordinates, updates the tilt from the held
 * arrow keys or stores a new resting acceleration. DesktopState remembers between events which
 * keys are held, which finger owns the touch and which sensor was opened.
 */
#include "engine/input/DesktopInput.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"

namespace engine {
namespace {

struct DesktopState {
  bool left = false, right = false, up = false, down = false;
  SDL_FingerID finger = 0;
  // Kept apart from the id, so that no finger id has to be reserved to mean "none".
  bool fingerDown = false;
  SDL_SensorID accelerometer = -1;
};

Vec2 MouseToScreen(int x, int y) { return Display::WindowToScreen({float(x), float(y)}); }

// Finger positions are fractions of the window.
Vec2 FingerToScreen(float x, float y) {
  int width = 0, height = 0;
  if (SDL_Window* window = Display::Window()) SDL_GetWindowSize(window, &width, &height);
  return Display::WindowToScreen({x * float(width), y * float(height)});
}

void UpdateTilt(const DesktopState& s) {
  // Opposite keys held together cancel out: right and left give 1 - 1 = 0.
  Input::Sensors().SetTilt({float(s.right) - float(s.left), float(s.up) - float(s.down)});
}

void OpenAccelerometer(DesktopState& s) {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    // The first accelerometer that opens is used; one that fails to open is passed over for the
    // next.
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL || !SDL_SensorOpen(i)) continue;
    s.accelerometer = SDL_SensorGetDeviceInstanceID(i);
    Log::Info(std::string("Accelerometer: ") + SDL_SensorGetDeviceName(i));
    return;
  }
}

bool HandleKey(const SDL_KeyboardEvent& key, DesktopState& s) {
  const bool pressed = key.type == SDL_KEYDOWN;
  switch (key.keysym.sym) {
    case SDLK_s:
      // Key repeat is ignored, since each StartShake restarts the gesture from its first sample.
      if (pressed && !key.repeat) Input::Sensors().StartShake();
      return true;
    case SDLK_LEFT: s.left = pressed; break;
    case SDLK_RIGHT: s.right = pressed; break;
    case SDLK_UP: s.up = pressed; break;
    case SDLK_DOWN: s.down = pressed; break;
    default: return false;
  }
  UpdateTilt(s);
  return true;
}

void HandleEvent(const SDL_Event& e, DesktopState& s) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as mouse events, marked with this id; they are dropped here
      // because the finger cases below already feed the same touch.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        Input::Press(MouseToScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::Move(MouseToScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        Input::Release(MouseToScreen(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      // Further fingers are ignored until the first one lifts; their motion and release fail the
      // id comparison below.
      if (s.fingerDown) break;
      s.fingerDown = true;
      s.finger = e.tfinger.fingerId;
      Input::Press(FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (s.fingerDown && e.tfinger.fingerId == s.finger) Input::Move(FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!s.fingerDown || e.tfinger.fingerId != s.finger) break;
      s.fingerDown = false;
      Input::Release(FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e.key, s); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Input::Cancel();  // the release will never come to us
        // Key releases may also go elsewhere, so the held keys are cleared, or the tilt would stay
        // on. With fingerDown cleared, later motion of the old finger is ignored.
        s.left = s.right = s.up = s.down = s.fingerDown = false;
        UpdateTilt(s);
      }
      break;
    case SDL_SENSORUPDATE:
      if (e.sensor.which == s.accelerometer) {
        // SDL reads +g upwards at rest; the game's convention is the reverse.
        const float g = SDL_STANDARD_GRAVITY;
        Input::SetAcceleration({-e.sensor.data[0] / g, -e.sensor.data[1] / g, -e.sensor.data[2] / g});
      }
      break;
    default: break;
  }
}

}  // namespace

void ConnectDesktopInput() {
  static DesktopState state;
  static bool connected = false;
  if (connected) return;
  connected = true;
  OpenAccelerometer(state);
  // The lambda needs no capture because the state is static, so it also outlives this call.
  Platform::Instance().AddEventListener([](const SDL_Event& e) { HandleEvent(e, state); });
}

}  // namespace engine
