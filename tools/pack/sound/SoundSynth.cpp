/*
 * Turns a sound source into the bytes to be packed, choosing the route by file name. Existing .wav
 * and .ogg files are checked by their leading tags and passed through unchanged, while a
 * .sound.json is parsed, rendered to samples and encoded as Ogg. The output is filled only on
 * success and errors name the source path.
 */
#include "tools/pack/sound/SoundSynth.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/pack/sound/OggEncoder.h"
#include "tools/pack/sound/SoundRecipe.h"
#include "tools/pack/sound/Synthesiser.h"

namespace pack {
namespace {

bool ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The size is tested first, so a file too short for the tag gives false instead of a read past its
// end.
bool StartsWith(const std::vector<uint8_t>& bytes, size_t offset, const char* tag) {
  const size_t length = std::strlen(tag);
  return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, tag, length) == 0;
}

bool EndsWith(const std::string& name, const std::string& suffix) {
  return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool SynthesiseSound(const std::filesystem::path& recipe, std::vector<uint8_t>& sound, std::string& error) {
  sound.clear();
  // The recipe parser takes a non-empty error for a message already set, so old text must not
  // reach it.
  error.clear();
  const std::string name = recipe.filename().string();
  const bool isWav = EndsWith(name, ".wav"), isOgg = EndsWith(name, ".ogg"), isRecipe = EndsWith(name, ".sound.json");
  if (!isWav && !isOgg && !isRecipe) {
    error = recipe.string() + " is not a sound source (.sound.json, .wav or .ogg)";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadBytes(recipe, bytes)) {
    error = "cannot read " + recipe.string();
    return false;
  }
  if (isWav || isOgg) {
    // In a WAV file bytes 4 to 7 hold a size, so "WAVE" is looked for at offset 8.
    const bool valid =
        isWav ? StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE") : StartsWith(bytes, 0, "OggS");
    if (!valid) {
      error = recipe.string() + (isWav ? " is not a WAV file" : " is not an Ogg file");
      return false;
    }
    sound = std::move(bytes);
    return true;
  }
  SoundRecipe parsed;
  RenderedSound rendered;
  // Rendering runs only if parsing succeeded, and either one leaves its message in `error` for the
  // path to be put in front.
  if (!ParseSoundRecipe(std::string(bytes.begin(), bytes.end()), parsed, error) ||
      !RenderRecipe(parsed, rendered, error)) {
    error = recipe.string() + " " + error;
    return false;
  }
  sound = EncodeOgg(rendered);
  return true;
}

}  // namespace pack
