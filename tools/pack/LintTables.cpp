/*
 * Checks the language table for empty texts, and the item table for sprites, display names and
 * pop-up templates that do not exist. Each row is reported at its own file and line through
 * sources, which runs parallel to rows; a table that is absent is skipped.
 */
#include "tools/pack/Lint.h"

namespace pack {

namespace {

constexpr std::string_view kLanguageNames[kLanguageCount] = {"Chinese", "English", "Japanese", "Korean",
                                                             "Spanish", "French",  "German"};

void LintLanguage(const Table& language, Diagnostics& diagnostics) {
  for (size_t r = 0; r < language.rows.size(); ++r) {
    const auto& row = language.rows[r];
    const auto& at = language.sources[r];
    for (int column = 1; column <= kLanguageCount; ++column) {
      // A short row counts as having empty cells: a row of 3 cells has columns 0 to 2, so columns
      // 3 to 7 are each reported.
      if (static_cast<int>(row.size()) > column && !row[column].empty()) continue;
      diagnostics.Error(at.file, at.line,
                        "text id \"" + row[0] + "\" has no " + std::string(kLanguageNames[column - 1]) +
                            " text (column " + std::to_string(column) + ")");
    }
  }
}

void LintItems(const Table& items, const ContentIndex& content, Diagnostics& diagnostics) {
  for (size_t r = 0; r < items.rows.size(); ++r) {
    const auto& row = items.rows[r];
    const auto& at = items.sources[r];
    // Read without a size test, so a row must have at least one cell.
    const std::string& name = row[0];
    // The size test guards row[1], and the else keeps an item without a sprite from also being
    // reported as using a missing one.
    if (row.size() < 2 || row[1].empty())
      diagnostics.Error(at.file, at.line, "item \"" + name + "\" names no sprite (column 1)");
    else if (!content.sprites.contains(row[1]))
      diagnostics.Error(at.file, at.line, "item \"" + name + "\" uses missing sprite \"" + row[1] + "\"");
    // The item name is also the text id of its display name.
    if (content.language && !content.language->Find(name))
      diagnostics.Error(at.file, at.line,
                        "item \"" + name + "\" has no text id \"" + name + "\" in the language table");
    // A bag pop-up item opens the template of the same name.
    if (row.size() > 2 && row[2] == "1" && !content.templates.contains(name))
      diagnostics.Error(at.file, at.line, "pop-up item \"" + name + "\" has no template \"" + name + "\"");
  }
}

}  // namespace

void LintTables(const ContentIndex& content, Diagnostics& diagnostics) {
  if (content.language) LintLanguage(*content.language, diagnostics);
  if (content.items) LintItems(*content.items, content, diagnostics);
}

}  // namespace pack
