/*
 * Sums the squared channel differences of two pictures into a PSNR, counts the pixels that are
 * visibly off, and judges both figures against fixed limits.
 */
#include "tools/pack/art/PictureDifference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pack {

namespace {

// 45 dB allows a mean square error of about 2.06, or some 1.4 levels a channel.
constexpr double kMinPsnr = 45;
constexpr double kMaxShareOverSmallStep = 0.01;

int Premultiplied(const uint8_t* pixel, int channel) {
  // Adding 127 rounds to the nearest level: 200 at alpha 128 gives 25727 / 255, so 100.
  return channel == 3 ? pixel[3] : (pixel[channel] * pixel[3] + 127) / 255;
}

}  // namespace

PictureDifference MeasureDifference(const RgbaPicture& drawn, const RgbaPicture& encoded) {
  PictureDifference difference;
  const size_t count = std::min(drawn.pixels.size(), encoded.pixels.size()) / 4;
  // With no pixels the PSNR stays 0, so LooksTheSame refuses the pair.
  if (count == 0) return difference;
  double squares = 0;
  size_t overSmallStep = 0;
  for (size_t i = 0; i < count; ++i) {
    int worst = 0;
    for (int channel = 0; channel < 4; ++channel) {
      const int delta =
          std::abs(Premultiplied(&drawn.pixels[i * 4], channel) - Premultiplied(&encoded.pixels[i * 4], channel));
      worst = std::max(worst, delta);
      squares += double(delta) * delta;
    }
    overSmallStep += worst > kSmallStep;
  }
  const double meanSquare = squares / (double(count) * 4);
  difference.psnr =
      meanSquare == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / meanSquare);
  difference.shareOverSmallStep = double(overSmallStep) / double(count);
  return difference;
}

bool LooksTheSame(const PictureDifference& difference) {
  return difference.psnr >= kMinPsnr && difference.shareOverSmallStep <= kMaxShareOverSmallStep;
}

}  // namespace pack
