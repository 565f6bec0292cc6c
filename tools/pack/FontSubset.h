#pragma once
// Cuts one face of a font file down to the characters the game's texts use,
// so a bundle ships a few hundred glyphs instead of tens of thousands.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/pack/Tables.h"

namespace pack {

// Every character of every text in the language table (all columns), plus
// ASCII, Latin-1 and the punctuation the game formats at run time; sorted.
std::vector<uint32_t> CharactersToKeep(const Table* language);

// The face `faceIndex` of a font file or collection holding only `characters`
// and what shaping them needs. The same input gives the same bytes.
bool SubsetFace(const std::filesystem::path& font, int faceIndex, const std::vector<uint32_t>& characters,
                std::vector<uint8_t>& subset, std::string& error);

// The file extension a font's bytes call for: ".otf" for CFF outlines, else ".ttf".
std::string FontFileExtension(const std::vector<uint8_t>& font);

}  // namespace pack
