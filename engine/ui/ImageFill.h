#pragma once
// The visible part of a filled image as a polygon in unit space (0..1 on
// both axes, y up), drawn as a fan from its first point.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// Origin: horizontal 0 left / 1 right; vertical 0 bottom / 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
std::vector<Vec2> FillPolygon(FillMethod method, float amount, int origin, bool clockwise);

}  // namespace engine
