/*
 * Maps linear progress to eased progress with one switch over the curve kind. The power curves
 * share InPow, and their out-forms mirror the in-forms as 1 - in(1 - t). InOut builds the
 * two-sided curves, apart from sine, out of an in-form, while the bounce family starts from
 * OutBounce and derives its in-form from that. Nothing here keeps state, so calls need no order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;             // overshoot of the Back curves
constexpr float kBackInOut = kBack * 1.525f;  // InOutBack overshoot

// Four parabolas of equal steepness that meet at height 1. Since n is d squared, the first reaches
// 1 at t = 1/d; each later one is shifted to its own low point and raised so that it starts from 1
// again. The second is lowest at 1.5/d with 0.75 and is back at 1 at 2/d.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out of a curve given its in-form: first half in, second half mirrored.
template <class In>
float InOut(float t, In in) {
  // The in-form must return 1 at 1, or the halves would not meet at 0.5. With a square, t = 0.75
  // gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InPow(float t, int power) {
  float r = 1;
  for (int i = 0; i < power; ++i) r *= t;
  return r;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return 1 - InPow(1 - t, 2);
    case Ease::InOutQuad: return InOut(t, [](float x) { return InPow(x, 2); });
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return 1 - InPow(1 - t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return InPow(x, 3); });
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return 1 - InPow(1 - t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return InPow(x, 4); });
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return 1 - InPow(1 - t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return InPow(x, 5); });
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0;
    // OutExpo pins its end likewise.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return InOut(t, [](float x) { return x <= 0 ? 0 : std::pow(2.0f, 10 * x - 10); });
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    // Negative until t passes kBack / (kBack + 1), about 0.63, which is the pull back before the
    // move.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: return InOut(t, [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

std::string_view EaseName(Ease ease) {
  // Indexed by the enum's value, so the order must match the declaration of Ease.
  static constexpr std::string_view kNames[] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};
  const auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "Linear";
}

}  // namespace engine
