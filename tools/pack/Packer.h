#pragma once
// content/ -> AssetBundles/Linux/: reads and lints all content, then makes
// the five bundles and the manifest. Nothing is written when a check fails.
// Slow products are cached and a bundle whose entries did not change is not
// rewritten, so a second run with no change writes nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/pack/Diagnostics.h"
#include "tools/pack/TypeCatalog.h"

namespace pack {

struct PackOptions {
  std::filesystem::path content;
  std::filesystem::path out;           // the bundle folder itself
  std::filesystem::path contactSheet;  // empty: none
};

struct PackReport {
  int productsMade = 0, productsCached = 0;
  std::vector<std::string> written;    // bundle files rewritten this run
  std::vector<std::string> unchanged;  // bundle files left as they were
};

inline constexpr const char* kBundleNames[] = {"gamedatas", "textures", "prefabs", "sounds", "others"};

bool Pack(const PackOptions& options, const TypeCatalog& catalog, PackReport& report, Diagnostics& diagnostics);

}  // namespace pack
