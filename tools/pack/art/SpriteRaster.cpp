/*
 * Produces the PNG bytes for one source file. A source that is already a .png is copied byte for
 * byte after a check of its signature; anything else is drawn by LoadPictureFile and then encoded.
 */
#include "tools/pack/art/SpriteRaster.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "tools/pack/art/PictureEncoding.h"
#include "tools/pack/art/SpriteCompositor.h"

namespace pack {
namespace {

// The eight bytes that open a PNG file, as the PNG standard defines them.
constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool PassThroughPng(const std::filesystem::path& source, std::vector<uint8_t>& png, std::string& error) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    error = "cannot read " + source.string();
    return false;
  }
  png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The size test must come first, since std::equal would read past the end of a shorter file.
  // Only the signature is compared; the rest of the file is not decoded.
  if (png.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin())) {
    png.clear();
    error = source.string() + " is not a PNG file";
    return false;
  }
  return true;
}

}  // namespace

bool RasteriseSprite(const std::filesystem::path& source, std::vector<uint8_t>& png, std::string& error) {
  png.clear();
  error.clear();
  if (source.extension() == ".png") return PassThroughPng(source, png, error);
  // Nesting starts at 0 here and grows with each picture file used as a layer.
  SurfacePtr surface = LoadPictureFile(source, 0, error);
  if (!surface) return false;
  if (!EncodePicture(surface.get(), png)) {
    error = source.string() + " could not be encoded as PNG";
    return false;
  }
  return true;
}

}  // namespace pack
