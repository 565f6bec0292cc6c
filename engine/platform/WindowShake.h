#pragma once
// The desktop's stand-in for a short vibration: the window jiggles sideways
// for a few frames and returns to where it was.
#include <cstdint>

namespace engine {

void ShakeWindowBriefly(uint32_t windowId);

}  // namespace engine
