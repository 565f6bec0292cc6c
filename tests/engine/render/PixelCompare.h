#pragma once
// Frames drawn two ways, compared channel by channel.
#include <algorithm>
#include <cstdlib>

#include "engine/render/Display.h"

namespace engine::test {

// SDL blends an unscaled picture with a quicker formula than a scaled one, a
// few levels apart on translucent pixels; layers over one another add theirs
// up. The software path's copies blend unscaled where SDL would scale.
constexpr int kBlendRounding = 5;

inline int MaxChannelDelta(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.rgba.size() != b.rgba.size()) return 255;
  int delta = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) delta = std::max(delta, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  return delta;
}

}  // namespace engine::test
