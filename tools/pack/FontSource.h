#pragma once
// A font in the content: a font file shipped as it is, or a `.font.json`
// naming a font file (a system font) with the face to take and whether to cut
// it down to the characters of the game's texts:
//   {"file": "/usr/share/fonts/…/NotoSansCJK-Regular.ttc", "faceIndex": 2, "subsetToTexts": true}
#include <filesystem>
#include <string>

namespace pack {

struct FontSource {
  std::filesystem::path file;  // the font file to read
  int faceIndex = 0;           // face inside a collection
  bool subsetToTexts = false;
};

// Reads a font content file; false with an error message for a bad description.
bool ReadFontSource(const std::filesystem::path& contentFile, FontSource& source, std::string& error);

}  // namespace pack
