#pragma once
// How far an encoded picture strays from the drawing, as it shows when drawn
// over anything: channels are compared premultiplied by alpha, so a colour
// change under a nearly transparent edge pixel counts only as much as it shows,
// while a change of the edge's coverage counts in full.
#include <cstdint>
#include <vector>

namespace pack {

// Straight (not premultiplied) RGBA, rows packed, the top row first.
struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

struct PictureDifference {
  double psnr = 0;                // over all four channels, in dB; infinite for the same pixels
  double shareOverSmallStep = 0;  // of the pixels with a channel off by more than kSmallStep
};

// A change of up to this many levels is lost in the art's own anti-aliasing.
inline constexpr int kSmallStep = 8;

// Both pictures must have the same size.
PictureDifference MeasureDifference(const RgbaPicture& drawn, const RgbaPicture& encoded);

// Whether an encoding this far off passes for the drawing: a PSNR of 45 dB or
// more, and at most one pixel in a hundred off by more than a small step
// (such pixels are single anti-aliased edge pixels, invisible at the size the
// game draws). The game's own art, examined at 5x, shows no difference.
bool LooksTheSame(const PictureDifference& difference);

}  // namespace pack
