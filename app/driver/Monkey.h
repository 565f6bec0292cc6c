#pragma once
// The monkey: random input across the unlocked levels and the windows, with
// the game's invariants checked after every step. Its steps are scenario
// steps, so a failure prints as a scenario file that plays it again.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <random>
#include <string>

namespace app {

// The next random step: a tap at a random point or on a random hittable
// element (both as "tap_at", in stage units), a drag from a bag slot to a
// random point ("drag_at"), a shake, a tilt, going to the background or
// coming back, or a wait. Levels and windows open through the taps; no step
// can fail, so the list replays frame for frame.
nlohmann::ordered_json NextMonkeyStep(std::mt19937_64& random);

// Watches the game between steps; the first broken invariant, or empty.
class MonkeyWatch {
 public:
  // Call after every step with the errors logged so far.
  std::string Check(int errorsLogged);

 private:
  uint64_t m_veilSince = 0;   // frame the loading veil went up, 0 when down
  uint64_t m_stillSince = 0;  // frame game time stopped with no window to say why
};

}  // namespace app
