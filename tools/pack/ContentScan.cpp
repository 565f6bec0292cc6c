/*
 * Walks the content folder once and sorts its files into lists by file name suffix. Tables are
 * collected with a merge key, because several files may feed one table; for the other kinds a name
 * must be unique, and a repeat is reported. Skipped files and folders end up in `parts` instead.
 * Everything is sorted after the walk, since the file system promises no listing order. Problems
 * go to the diagnostics while the scan carries on where it can, so the caller has to look there as
 * well.
 */
#include "tools/pack/ContentScan.h"

#include <algorithm>
#include <tuple>

namespace pack {

namespace {

namespace fs = std::filesystem;

// Compound extensions first, so "a.sprite.json" is a sprite and not a template.
enum class Kind { Table, Template, Sprite, Pivot, Sound, Font, Note, Unknown };
struct Suffix {
  std::string_view text;
  Kind kind;
};
// The first match wins, so a longer suffix has to come before any shorter one it ends with.
constexpr Suffix kSuffixes[] = {
    {".sprite.json", Kind::Sprite}, {".pose.json", Kind::Sprite}, {".sound.json", Kind::Sound},
    {".font.json", Kind::Font},     {".tsv", Kind::Table},        {".json", Kind::Template},
    {".svg", Kind::Sprite},         {".png", Kind::Sprite},       {".pivot", Kind::Pivot},
    {".wav", Kind::Sound},          {".ogg", Kind::Sound},        {".ttf", Kind::Font},
    {".otf", Kind::Font},           {".ttc", Kind::Font},         {".md", Kind::Note},
    {".txt", Kind::Note},
};

// Returns the kind and the name without its suffix: "arrow.sprite.json" gives Sprite and "arrow".
// Something must remain before the suffix, and matching is case-sensitive.
std::pair<Kind, std::string> Classify(const std::string& fileName) {
  if (fileName == "CMakeLists.txt") return {Kind::Note, ""};
  for (const auto& s : kSuffixes)
    if (fileName.size() > s.text.size() && fileName.ends_with(s.text))
      return {s.kind, fileName.substr(0, fileName.size() - s.text.size())};
  return {Kind::Unknown, ""};
}

// Shared rows first, then the levels by number, then anything else.
std::tuple<int, int, std::string> MergeOrder(const fs::path& content, const fs::path& file) {
  const fs::path relative = file.lexically_relative(content);
  // The first path component decides the group; for a file directly in the content folder that is
  // the file name itself.
  const std::string top = relative.begin() != relative.end() ? relative.begin()->string() : "";
  if (top == "shared") return {0, 0, relative.string()};
  // More than two components means the file lies inside a level folder. "levels/L12/text.tsv"
  // gives {1, 12, path}; comparing the number and not the text puts L2 before L10.
  if (top == "levels" && std::distance(relative.begin(), relative.end()) > 2) {
    const std::string level = std::next(relative.begin())->string();
    if (level.size() > 1 && level[0] == 'L' && level.find_first_not_of("0123456789", 1) == std::string::npos)
      return {1, std::stoi(level.substr(1)), relative.string()};
  }
  return {2, 0, relative.string()};
}

// Sorting brings equal names together, so comparing neighbours finds every repeat; three files of
// one name give two errors. Using the path as second key makes the file that gets blamed
// independent of listing order.
void SortAndCheck(std::vector<ContentFile>& files, std::string_view kind, Diagnostics& diagnostics) {
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return std::tie(a.name, a.file) < std::tie(b.name, b.file); });
  for (size_t i = 1; i < files.size(); ++i)
    if (files[i].name == files[i - 1].name)
      diagnostics.Error(
          files[i].file, 0,
          std::string(kind) + " \"" + files[i].name + "\" is also defined by " + files[i - 1].file.string());
}

}  // namespace

ContentFiles ScanContent(const fs::path& content, Diagnostics& diagnostics) {
  ContentFiles found;
  std::error_code ec;
  if (!fs::is_directory(content, ec)) {
    diagnostics.Error(content, 0, "content folder does not exist");
    return found;
  }
  std::vector<std::pair<std::tuple<int, int, std::string>, std::pair<std::string, fs::path>>> tables;
  for (auto it = fs::recursive_directory_iterator(content, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) {
      diagnostics.Error(content, 0, "cannot list the content folder: " + ec.message());
      break;
    }
    const fs::path& path = it->path();
    const std::string fileName = path.filename().string();
    // The character kit's sources are drawn from by pose files, never packed themselves.
    const bool kit = it->is_directory() && it.depth() == 0 && fileName == "characters";
    const bool skipped = fileName.starts_with('_') || fileName.starts_with('.') || kit;
    if (it->is_directory()) {
      if (skipped) {
        // Everything below a skipped folder becomes a part, whatever its name or suffix. Turning
        // off recursion afterwards keeps the outer walk from visiting and classifying the same
        // files.
        for (auto part = fs::recursive_directory_iterator(path, ec); part != fs::recursive_directory_iterator();
             part.increment(ec))
          if (part->is_regular_file()) found.parts.push_back(part->path());
        it.disable_recursion_pending();
      }
      continue;
    }
    if (!it->is_regular_file()) continue;
    if (skipped) {
      found.parts.push_back(path);
      continue;
    }
    auto [kind, name] = Classify(fileName);
    switch (kind) {
      case Kind::Table: tables.push_back({MergeOrder(content, path), {name, path}}); break;
      case Kind::Template: found.templates.push_back({name, path}); break;
      case Kind::Sprite: found.sprites.push_back({name, path}); break;
      case Kind::Pivot: found.pivots.push_back({name, path}); break;
      case Kind::Sound: found.sounds.push_back({name, path}); break;
      case Kind::Font: found.fonts.push_back({name, path}); break;
      case Kind::Note: break;
      case Kind::Unknown: diagnostics.Error(path, 0, "is no kind of content the packer knows"); break;
    }
  }
  // The merge key compares first and ends with the relative path, so the order is fully
  // determined. Appending in this order leaves each table's file list in merge order.
  std::sort(tables.begin(), tables.end());
  for (auto& [order, table] : tables) found.tables[table.first].push_back(table.second);
  std::sort(found.parts.begin(), found.parts.end());
  SortAndCheck(found.templates, "template", diagnostics);
  SortAndCheck(found.sprites, "sprite", diagnostics);
  SortAndCheck(found.pivots, "pivot", diagnostics);
  SortAndCheck(found.sounds, "sound", diagnostics);
  SortAndCheck(found.fonts, "font", diagnostics);
  return found;
}

}  // namespace pack
