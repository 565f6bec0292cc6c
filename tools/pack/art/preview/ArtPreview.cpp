// Writes what the packer would make of one picture or sound source, to look
// at and listen to while drawing (for every picture at once, use
// `pack --contact-sheet`):
//   pack_art_preview SOURCE OUT   one PNG (pictures) or Ogg (sounds)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/pack/art/SpriteRaster.h"
#include "tools/pack/sound/SoundSynth.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

bool IsSound(const std::string& path) {
  for (const char* suffix : {".sound.json", ".wav", ".ogg"}) {
    const std::string s = suffix;
    if (path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: pack_art_preview SOURCE OUT\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  const bool made =
      IsSound(args[0]) ? pack::SynthesiseSound(args[0], bytes, error) : pack::RasteriseSprite(args[0], bytes, error);
  if (!made) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return WriteFile(args[1], bytes) ? 0 : 1;
}
