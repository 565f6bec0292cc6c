#pragma once
// The one random source of the game, seedable for tests (--seed).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static Random& Instance();
  void Seed(uint64_t seed) { m_engine.seed(seed); }
  // Whole number from lo to hi, both included.
  int Range(int lo, int hi);
  // Uniform index from 0 to count - 1 (0 when count is 0).
  int Index(int count) { return count <= 0 ? 0 : Range(0, count - 1); }
  float Range(float lo, float hi);
  float Value01() { return Range(0.0f, 1.0f); }
  bool Chance(float probability) { return Value01() < probability; }

 private:
  std::mt19937_64 m_engine{0x5eedu};
};

}  // namespace engine
