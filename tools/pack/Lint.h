#pragma once
// The content linter: every reference in the content must name something
// that exists, every text must exist in all seven languages, and the level
// templates must be playable (docs/content-pipeline.md lists the checks).
#include <filesystem>
#include <set>
#include <string>

#include "tools/pack/Diagnostics.h"
#include "tools/pack/JsonDoc.h"
#include "tools/pack/Tables.h"
#include "tools/pack/TypeCatalog.h"

namespace pack {

// What the content defines, by name.
struct ContentIndex {
  std::set<std::string, std::less<>> sprites, sounds, templates;
  const Table* language = nullptr;  // nullptr: there is no language table
  const Table* items = nullptr;
  const TypeCatalog* catalog = nullptr;  // an empty catalog skips type, field and handler checks
};

struct TemplateSource {
  std::string name;  // asset name: "L7", "Window_Bag"
  std::filesystem::path file;
  JsonValue root;
};

// Columns 1 to 7 of the language table: Chinese, English, Japanese, Korean,
// Spanish, French, German.
inline constexpr int kLanguageCount = 7;

void LintTables(const ContentIndex& content, Diagnostics& diagnostics);
void LintTemplate(const TemplateSource& source, const ContentIndex& content, Diagnostics& diagnostics);

}  // namespace pack
