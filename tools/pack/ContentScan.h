#pragma once
// Finds the packable files under the content folder and sorts them by kind.
// Names starting with '_' or '.' are skipped with everything below them
// (layer parts of sprites, scratch files); notes (.md, .txt) are skipped too.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/pack/Diagnostics.h"

namespace pack {

struct ContentFile {
  std::string name;  // asset name
  std::filesystem::path file;
};

struct ContentFiles {
  std::map<std::string, std::vector<std::filesystem::path>> tables;    // table name -> TSVs in merge order
  std::vector<ContentFile> templates, sprites, pivots, sounds, fonts;  // each sorted by name
  std::vector<std::filesystem::path> parts;                            // skipped '_' files that sprites may draw from
};

ContentFiles ScanContent(const std::filesystem::path& contentFolder, Diagnostics& diagnostics);

}  // namespace pack
