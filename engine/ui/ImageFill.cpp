#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where a ray from the centre at this angle leaves the unit square.
Vec2 BoundaryPoint(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const float t = 0.5f / std::max(std::abs(c), std::abs(s));
  return {0.5f + c * t, 0.5f + s * t};
}

std::vector<Vec2> Radial(float amount, int origin, bool clockwise) {
  constexpr float kPi = 3.14159265358979323846f;
  const float start = (-0.5f + 0.5f * float(origin & 3)) * kPi;  // bottom, right, top, left
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 2 * kPi;
  std::vector<Vec2> points{{0.5f, 0.5f}, BoundaryPoint(start)};
  // The sweep starts mid-side, so the corners it passes lie at 45 + k * 90 degrees of sweep.
  for (float corner = kPi / 4; corner < sweep; corner += kPi / 2) points.push_back(BoundaryPoint(start + dir * corner));
  points.push_back(BoundaryPoint(start + dir * sweep));
  return points;
}

}  // namespace

std::vector<Vec2> FillPolygon(FillMethod method, float amount, int origin, bool clockwise) {
  const float f = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
  const bool fromFar = origin == 1;
  switch (method) {
    case FillMethod::Horizontal: {
      const float x0 = fromFar ? 1 - f : 0, x1 = fromFar ? 1 : f;
      return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    case FillMethod::Vertical: {
      const float y0 = fromFar ? 1 - f : 0, y1 = fromFar ? 1 : f;
      return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    case FillMethod::Radial:
      if (f >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      return f <= 0 ? std::vector<Vec2>{} : Radial(f, origin, clockwise);
    case FillMethod::None: break;
  }
  return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

}  // namespace engine
