/*
 * Merges the language tables into one map, then measures each label's texts with a real engine
 * Text component. The texts come from the id bindings inside the templates and from kCodeSetTexts.
 * Tables are read before templates, because a template may use ids from another folder's table. A
 * second pass over the single tables looks for colons in achievement texts. The engine's current
 * language is shared state: the check switches it for each measurement, and CheckTextFit puts it
 * back at the end.
 */
#include "tools/textfit/TextFit.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "tools/pack/Tsv.h"

namespace textfit {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kLanguages = 7;                    // table columns 1 to 7
constexpr engine::Vec2 kStage{720, 1280};        // every window and level fills the stage
const std::string kAchievementPrefixId = "309";  // "Achievement: "

// id -> the texts of languages 1..7 (index 0 unused).
using TextTable = std::map<std::string, std::vector<std::string>>;

// Texts the game puts on labels by code rather than by binding: the label's
// template and path, and the ids (a pattern) whose texts it shows.
struct CodeSetText {
  const char* templateName;
  const char* path;
  const char* ids;   // a regular expression over the text ids
  bool achievement;  // shown after the achievement caption's prefix
};
constexpr CodeSetText kCodeSetTexts[] = {
    {"Window_Game", "Card/Title", "305|306|312", false},  // "more games", "Level [num]", "all levels cleared"
    {"Window_Bag", "Panel/Strip/Caption", "L\\d+Target", false},
    {"Window_Achievement", "Root/Caption", "L\\d+A\\d+", true},
    {"Window_Hint", "Root/HintText", "L\\d+H\\d+", false},
    {"Window_CW", "Root/Message", "205|206", false},
    {"UIRoot", "FloatMessage", "307", false},
};

// A file that cannot be opened gives an empty string, not an error; CheckTemplate then skips it
// because it does not parse to an object.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void ReadTable(const fs::path& file, TextTable& table, pack::Diagnostics& diagnostics) {
  for (pack::TsvRow& row : pack::ParseTsv(ReadFile(file), file, diagnostics)) {
    // Gives short rows empty cells up to language 7, so that later lookups can index languages 1
    // to 7 without a size check.
    row.cells.resize(kLanguages + 1);
    // An id that occurs again replaces the earlier row. The files come in sorted order, levels
    // before shared, so the shared table wins. The key is copied into the map before the cells are
    // moved.
    table[row.cells[0]] = std::move(row.cells);
  }
}

std::string WithLineBreaks(std::string text) {
  // Swaps the two characters backslash and n for one real line break, and goes on searching behind
  // it.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}

// A missing key or an array of another length gives the fallback, but an entry that is not a
// number throws; CheckTextFit catches that for the whole template.
engine::Vec2 ReadVec2(const Json& object, const char* key, engine::Vec2 fallback) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array() || it->size() != 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The size of a node's rectangle inside a parent of parentSize.
engine::Vec2 SizeIn(const Json& node, engine::Vec2 parentSize) {
  const Json rect = node.value("rect", Json::object());
  const engine::Vec2 min = ReadVec2(rect, "anchorMin", {0.5f, 0.5f}), max = ReadVec2(rect, "anchorMax", {0.5f, 0.5f});
  const engine::Vec2 delta = ReadVec2(rect, "size", {100, 100});
  // The anchors give a share of the parent and `size` is added to it: anchors 0 to 1 in a width of
  // 720 with size -40 give 680. With equal anchors `size` is the whole width.
  return {parentSize.x * (max.x - min.x) + delta.x, parentSize.y * (max.y - min.y) + delta.y};
}

// `node` points into the parsed template, so the root Json must outlive the label.
struct Label {
  const Json* node = nullptr;
  engine::Vec2 size;
};

// The node at a path of child names below the root ("" is the root).
std::optional<Label> Find(const Json& root, const std::string& path) {
  // Sizes are carried down from the stage, since a stretched child's size depends on its parent's.
  // If siblings share a name, the last one is taken.
  Label at{&root, SizeIn(root, kStage)};
  std::istringstream parts(path);
  for (std::string name; std::getline(parts, name, '/');) {
    const Json* next = nullptr;
    const auto children = at.node->find("children");  // by reference: `next` points into it
    if (children != at.node->end() && children->is_array())
      for (const Json& child : *children)
        if (child.is_object() && child.value("name", "") == name) next = &child;
    if (!next) return std::nullopt;
    at = {next, SizeIn(*next, at.size)};
  }
  return at;
}

// The label's Text fields (an empty object for a Text of defaults), or null.
const Json* TextFields(const Json& node) {
  // Static, because a pointer to it is returned. The first Text component decides; later ones are
  // not looked at.
  static const Json kDefaults = Json::object();
  const auto components = node.find("components");
  if (components == node.end() || !components->is_array()) return nullptr;
  for (const Json& c : *components) {
    if (!c.is_object() || c.value("type", "") != "Text") continue;
    const auto fields = c.find("fields");
    return fields != c.end() && fields->is_object() ? &*fields : &kDefaults;
  }
  return nullptr;
}

// Owns one node with one Text component and reuses them for all labels, so CheckLabel has to set
// each property that affects the layout before it measures. The table and the diagnostics are held
// by reference and must outlive it.
class Checker {
 public:
  Checker(const TextTable& table, pack::Diagnostics& diagnostics) : m_table(table), m_diagnostics(diagnostics) {
    m_node = engine::Node::Create("textfit");
    m_text = m_node->AddComponent<engine::Text>();
  }
  ~Checker() { m_node->Destroy(); }

  void CheckTemplate(const fs::path& file) {
    // Parsing without exceptions turns broken JSON into a discarded value, which is not an object.
    // Wrong kinds of value further down do throw.
    const Json root = Json::parse(ReadFile(file), nullptr, false);
    if (!root.is_object()) return;  // the packer's linter reports broken templates
    const std::string name = root.value("name", "");
    for (const Json& component : root.value("components", Json::array())) {
      const Json fields = component.value("fields", Json::object());
      const Json labels = fields.value("m_LnaguageTexts", Json::array());
      const Json ids = fields.value("m_LanguageTextID", Json::array());
      // The two arrays run in parallel: label i shows the text with id i. Entries without a
      // partner are ignored.
      for (size_t i = 0; i < labels.size() && i < ids.size(); ++i)
        if (labels[i].is_object() && ids[i].is_string())
          CheckLabel(file, root, labels[i].value("$ref", ""), ids[i].get<std::string>(), true, "");
    }
    for (const CodeSetText& set : kCodeSetTexts) {
      if (name != set.templateName) continue;
      const std::regex pattern(set.ids);
      // The pattern must match the whole id, and each matching text is tried on the same label:
      // "L\\d+H\\d+" takes L3H2 but not L3H2x.
      for (const auto& [id, texts] : m_table)
        if (std::regex_match(id, pattern))
          CheckLabel(file, root, set.path, id, false, set.achievement ? kAchievementPrefixId : "");
    }
  }

 private:
  // An id that is not in the table gives an empty text, so it adds nothing to what is measured.
  std::string Text(const std::string& id, int language) const {
    const auto it = m_table.find(id);
    return it == m_table.end() ? std::string() : it->second[language];
  }

  void CheckLabel(const fs::path& file, const Json& root, const std::string& path, const std::string& id, bool bound,
                  const std::string& prefixId) {
    const std::optional<Label> label = Find(root, path);
    const Json* fields = label ? TextFields(*label->node) : nullptr;
    if (!fields) return;  // the packer's linter reports references to missing labels
    m_node->SetSize(label->size);
    // The second arguments apply where the template leaves a field out.
    m_text->SetFontSize(fields->value("m_FontSize", 30));
    m_text->SetWrap(fields->value("m_Wrap", true));
    m_text->SetRichText(fields->value("m_RichText", true));
    m_text->SetBestFit(fields->value("m_BestFit", false), fields->value("m_MinFontSize", 0));
    for (int language = 1; language <= kLanguages; ++language) {
      std::string shown = Text(prefixId, language) + Text(id, language);
      // Only bound texts have their written line breaks converted; texts set by code are measured
      // as they stand in the table.
      if (bound) shown = WithLineBreaks(shown);
      // A two-digit sample number stands in for the placeholder, so "Level [num]" is measured as
      // "Level 26". The replacement holds no placeholder, so searching from the start again comes
      // to an end.
      for (size_t at = shown.find("[num]"); at != std::string::npos; at = shown.find("[num]"))
        shown.replace(at, 5, "26");
      // Has to come before the text is set and measured, so that the layout is made for this
      // language.
      engine::Fonts::SetLanguage(language);
      m_text->SetText(shown);
      if (!m_text->Overflows()) continue;
      m_diagnostics.Error(file, 0,
                          (path.empty() ? root.value("name", "") : path) + ", language " + std::to_string(language) +
                              ": \"" + shown + "\" (" + id + ") does not fit its " +
                              std::to_string(int(label->size.x)) + " x " + std::to_string(int(label->size.y)) +
                              " label at size " + std::to_string(m_text->UsedFontSize()));
    }
  }

  const TextTable& m_table;
  pack::Diagnostics& m_diagnostics;
  engine::Node* m_node = nullptr;
  engine::Text* m_text = nullptr;
};

// The caption is "Achievement: " and the achievement's text: a colon of the
// text's own would make two.
void CheckAchievementColons(const fs::path& file, const TextTable& own, pack::Diagnostics& diagnostics) {
  // Works on the rows of a single table, so the error can name the file that holds the text.
  const std::regex achievement("L\\d+A\\d+");
  for (const auto& [id, texts] : own) {
    if (!std::regex_match(id, achievement)) continue;
    for (int language = 1; language <= kLanguages; ++language)
      if (texts[language].find(':') != std::string::npos || texts[language].find("\xEF\xBC\x9A") != std::string::npos)
        diagnostics.Error(file, 0,
                          id + ", language " + std::to_string(language) + ": \"" + texts[language] +
                              "\" has a colon of its own, and the achievement caption puts one before it");
  }
}

bool IsTemplate(const fs::path& file) {
  const std::string name = file.filename().string();
  return file.extension() == ".json" && name.find('.') == name.rfind('.');  // not .sprite.json, .sound.json ...
}

// Directory iteration has no fixed order; sorting keeps the reports, and the winner among
// duplicate ids, the same on each run.
std::vector<fs::path> Sorted(std::vector<fs::path> files) {
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void CheckTextFit(const fs::path& contentDir, pack::Diagnostics& diagnostics) {
  TextTable table;
  std::vector<fs::path> tables{contentDir / "shared" / "Language.tsv"}, templates;
  for (const auto& entry : fs::directory_iterator(contentDir / "shared" / "templates"))
    if (IsTemplate(entry.path())) templates.push_back(entry.path());
  // The levels folder is optional, while shared/templates must exist because its iterator throws
  // otherwise.
  if (fs::is_directory(contentDir / "levels"))
    for (const auto& level : fs::directory_iterator(contentDir / "levels")) {
      if (!level.is_directory()) continue;
      if (fs::exists(level.path() / "Language.tsv")) tables.push_back(level.path() / "Language.tsv");
      for (const auto& entry : fs::directory_iterator(level.path()))
        if (IsTemplate(entry.path())) templates.push_back(entry.path());
    }
  for (const fs::path& file : Sorted(tables)) ReadTable(file, table, diagnostics);

  const int languageBefore = engine::Fonts::Language();
  Checker checker(table, diagnostics);
  for (const fs::path& file : Sorted(templates)) {
    // Caught for each file, so one malformed template does not stop the check of the rest; errors
    // it had already reported stay.
    try {
      checker.CheckTemplate(file);
    } catch (const Json::exception& e) {  // a value of the wrong kind; the packer's linter names it
      diagnostics.Error(file, 0, std::string("cannot be checked: ") + e.what());
    }
  }
  // The merged map no longer knows which file a text came from, so each table is read again by
  // itself.
  for (const fs::path& file : Sorted(tables)) {
    TextTable own;
    pack::Diagnostics again;  // the table's own faults were reported when it was first read
    ReadTable(file, own, again);
    CheckAchievementColons(file, own, diagnostics);
  }
  engine::Fonts::SetLanguage(languageBefore);
}

}  // namespace textfit
