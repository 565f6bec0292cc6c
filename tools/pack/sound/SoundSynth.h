#pragma once
// Turns one sound source into the bytes the game plays, at pack time. A source
// is a .sound.json recipe (oscillators, noise, envelopes, sweeps, filters and
// note sequences, described in content/README.md), synthesised and encoded as
// Ogg Vorbis, or a .wav/.ogg file, passed through unchanged. The same recipe always gives the
// same bytes (noise is seeded).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

// On failure returns false, leaves `sound` empty and puts one readable
// sentence (naming the file and what is wrong) into `error`.
bool SynthesiseSound(const std::filesystem::path& recipe, std::vector<uint8_t>& sound, std::string& error);

}  // namespace pack
