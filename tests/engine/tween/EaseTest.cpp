/*
 * Samples the easing curves at chosen times and compares them with a table of known results, then
 * walks the whole Ease enumeration to check both ends of each curve. The table catches a wrong
 * formula or a wrong half of an in-out curve, while the sweep also covers curves whose table rows
 * say nothing about the ends.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

// One sample: at normalised time t the curve must give expected. OutQuad at 0.25, for example, is
// 1 - 0.75 * 0.75 = 0.4375.
struct EasePoint {
  Ease ease;
  float t, expected;
};

// Values of the standard easing equations (Back overshoot 1.70158, InOutBack 1.70158 x 1.525).
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},           {Ease::InSine, 0.5f, 0.29289322f},     {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},  {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},        {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},          {Ease::OutCubic, 0.5f, 0.875f},        {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},     {Ease::InQuart, 0.5f, 0.0625f},        {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},    {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},   {Ease::InExpo, 0.5f, 0.03125f},        {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},    {Ease::InCirc, 0.5f, 0.13397460f},     {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},  {Ease::InBack, 0.5f, -0.08769750f},    {Ease::OutBack, 0.5f, 1.08769750f},
    {Ease::InOutBack, 0.25f, -0.09968184f}, {Ease::InOutBack, 0.75f, 1.09968184f}, {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},     {Ease::OutBounce, 0.9f, 0.98812500f},  {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(EaseTest, CurvesMatchTheStandardEquations) {
  for (const EasePoint& p : kPoints)
    EXPECT_NEAR(engine::Evaluate(p.ease, p.t), p.expected, 1e-5f) << engine::EaseName(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The sweep relies on the enumerators running without gaps from 0 up to InOutBounce. One added
  // after InOutBounce would not be visited unless this bound moves too.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    // The tight tolerance matters for exponential curves: the plain formula 2^(10 * (t - 1)) gives
    // about 0.00098 at t = 0, which would not pass.
    EXPECT_NEAR(engine::Evaluate(ease, 0), 0, 1e-6f) << engine::EaseName(ease);
    EXPECT_NEAR(engine::Evaluate(ease, 1), 1, 1e-6f) << engine::EaseName(ease);
  }
}

}  // namespace
