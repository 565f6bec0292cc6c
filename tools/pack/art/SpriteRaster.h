#pragma once
// Turns one picture source into PNG bytes at pack time. A source is an .svg
// (drawn at its own size), a .sprite.json (a canvas of SVG and colour emoji
// layers, described in content/README.md) or a .png, passed through unchanged.
// Drawn pictures are encoded by PictureEncoding.h. The same source always
// gives the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

// On failure returns false, leaves `png` empty and puts one readable sentence
// (naming the file and what is wrong) into `error`.
bool RasteriseSprite(const std::filesystem::path& source, std::vector<uint8_t>& png, std::string& error);

}  // namespace pack
