/*
 * Draws uniform numbers from a shared engine, swapping bounds given in reverse.
 */
#include "engine/core/Random.h"

#include <utility>

namespace engine {

Random& Random::Instance() {
  static Random random;
  return random;
}

int Random::Range(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(m_engine);
}

float Random::Range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  // Equal bounds return early without using up a draw.
  if (hi == lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(m_engine);
}

}  // namespace engine
