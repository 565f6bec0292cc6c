// The language table the game ships, read back from the packed bundle.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundlePaths.h"
#include "game/data/GameDatas.h"
#include "game/localisation/LanguageID.h"

namespace game {
namespace {

TEST(ShippedLanguageTableTest, EveryFixedTextExistsInAllSevenLanguages) {
  // Reads the bundle from the build directory, so it tests what was last packed there, not the
  // source of the table.
  const auto file = engine::BundleFile(CLOSECALL_BUILD_DIR, "gamedatas");
  auto bundle = engine::Bundle::Open(file);
  ASSERT_NE(bundle, nullptr) << "pack the content first (the bundles target)";
  auto text = bundle->LoadText("GameData_Language");
  ASSERT_NE(text, nullptr);
  const GameDatas table = GameDatas::Parse(text->text, "GameData_Language");
  for (LanguageID id : kAllLanguageIDs) {
    const auto row = std::find_if(table.Datas.begin(), table.Datas.end(),
                                  [&](const GameData& r) { return r.Data[0] == TextId(id); });
    ASSERT_NE(row, table.Datas.end()) << "no row for text id " << TextId(id);
    // Cell 0 is the id and cells 1 to 7 are the languages, hence at least eight. It has to be an
    // ASSERT, because the loops below index up to 7 without checking.
    ASSERT_GE(row->Data.size(), 8u) << TextId(id);
    for (size_t language = 1; language <= 7; ++language)
      EXPECT_FALSE(row->Data[language].empty()) << TextId(id) << " in language " << language;
    // The level name is a pattern, and each translation must keep its "[num]" marker; a
    // translation that dropped it would still pass the check for empty text.
    if (id == LanguageID::GameLevelName) {
      for (size_t language = 1; language <= 7; ++language)
        EXPECT_NE(row->Data[language].find("[num]"), std::string::npos) << "language " << language;
    }
  }
}

}  // namespace
}  // namespace game
