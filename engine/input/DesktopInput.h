#pragma once
// The desktop's touch screen and motion sensor: the left mouse button (or the
// first finger of a touch screen) is touch 0; S shakes the phone once, held
// arrow keys tilt it; a real accelerometer, when SDL finds one, sets the
// resting reading.
namespace engine {

void ConnectDesktopInput();

}  // namespace engine
