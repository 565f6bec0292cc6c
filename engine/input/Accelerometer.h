#pragma once
// The acceleration reading of the frame: a resting value (injected, or a real
// sensor when one is present), tilted by held keys and overridden while a
// shake gesture plays. In g with gravity, portrait axes.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Accelerometer {
 public:
  static constexpr Vec3 kUpright{0, -1, 0};
  // The tilt keys lean the phone this far (in g on the tilted axis).
  static constexpr float kTilt = 0.8f;

  Vec3 Reading() const { return m_reading; }
  void SetResting(Vec3 g) {
    m_resting = g;
    m_reading = Compose();
  }
  Vec3 Resting() const { return m_resting; }
  // Held tilt: x -1 left, +1 right; y -1 towards the player, +1 away (screen up).
  void SetTilt(Vec2 direction) { m_tilt = direction; }
  // One vigorous up-and-down shake: alternating +1 g and -1 g on y, starting
  // upwards, each held for a couple of frames.
  void StartShake();
  bool IsShaking() const { return m_shakeFrame < m_shakeSamples.size(); }

  // Advances one frame.
  void Step();

 private:
  Vec3 Compose() const;
  Vec3 m_resting = kUpright;
  Vec3 m_reading = kUpright;
  Vec2 m_tilt;
  std::vector<float> m_shakeSamples;
  size_t m_shakeFrame = 0;
};

}  // namespace engine
