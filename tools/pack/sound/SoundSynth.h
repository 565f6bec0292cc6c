#pragma once
// Turns one sound source into WAV bytes at pack time. A source is a
// .sound.json recipe (oscillators, noise, envelopes, sweeps, filters and note
// sequences, described in content/README.md), synthesised to 16-bit PCM, or a
// .wav/.ogg file, passed through unchanged. The same recipe always gives the
// same bytes (noise is seeded).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

// On failure returns false, leaves `wav` empty and puts one readable sentence
// (naming the file and what is wrong) into `error`. For .ogg sources `wav`
// holds the Ogg bytes.
bool SynthesiseSound(const std::filesystem::path& recipe, std::vector<uint8_t>& wav, std::string& error);

}  // namespace pack
