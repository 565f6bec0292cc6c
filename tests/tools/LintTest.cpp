/*
 * Runs the packer on small content trees and checks what it reports. One test proves that the base
 * tree packs cleanly; the other swaps a single file for a broken text per case and expects one
 * message with the right file, line and reason. The cases are derived from the base texts by
 * replacing a piece, and the expected line is computed from the broken text, so no line numbers
 * are kept by hand. A change to the base content can therefore require new search pieces in the
 * cases.
 */
#include <gtest/gtest.h>

#include "tests/tools/PackFixture.h"
#include "tools/pack/Packer.h"

using namespace testing_pack;
namespace fs = std::filesystem;

namespace {

// Each case replaces one file of the valid base content; the linter must
// reject it with one message that names the file, the line and the fault.
struct BrokenCase {
  const char* what;
  // The path within the content folder, used both as the key into the tree and to check the file
  // that is reported.
  const char* file;
  // The complete new text of the file, not just the changed piece.
  std::string text;
  const char* lineMarker;  // the reported line is the first line holding this text; "" = line 0
  const char* message;     // a part of the expected message
};

// Changes only the first occurrence. If the piece is not there the test is marked as failed, since
// the case would otherwise run on unbroken content and give a puzzling result later.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Counts the newlines before the marker and adds one: in "a\nb\nc" the marker "c" is at offset 4
// with two newlines before it, so the line is 3. A marker that is not found gives -1 and an empty
// one gives 0.
int LineOf(const std::string& text, const std::string& marker) {
  if (marker.empty()) return 0;
  const size_t at = text.find(marker);
  return at == std::string::npos ? -1 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

std::vector<BrokenCase> Cases() {
  const ContentTree base = BaseContent();
  const std::string level = base.at("levels/L0/L0.json"), window = base.at("shared/templates/Window_Test.json");
  const std::string languageRows = base.at("levels/L0/Language.tsv");
  // In most cases the misspelt name is its own marker: "Buton" occurs only through the replacement
  // and so leads to the faulty line. Where something was removed, the marker is the component that
  // lacks it. The duplicate row is marked by "Mug" because its key would lead to the earlier row.
  // The step case works because steps count from 0, so step 1 is already outside a level of one
  // step.
  return {
      {"missing sprite", "shared/templates/Window_Test.json",
       Replace(window, R"("m_Sprite": "Button")", R"("m_Sprite": "Buton")"), "Buton",
       "m_Sprite names missing sprite \"Buton\""},
      {"missing sound", "shared/templates/Window_Test.json", Replace(window, R"("click")", R"("clack")"), "clack",
       "m_ClickSound names missing sound \"clack\""},
      {"missing text id", "shared/templates/Window_Test.json", Replace(window, R"(["101"])", R"(["909"])"), "909",
       "m_LanguageTextID names missing text id \"909\""},
      {"missing template", "shared/templates/Window_Test.json",
       Replace(window, R"("m_ClickSound")", R"("m_PopTemplateName": "PopPhone", "m_ClickSound")"), "PopPhone",
       "m_PopTemplateName names missing template \"PopPhone\""},
      {"missing handler", "shared/templates/Window_Test.json", Replace(window, "Btn_Close", "Btn_Shut"), "Btn_Shut",
       "names handler \"Btn_Shut\" that no component on node \"Ok\" or above has"},
      {"unknown component type", "shared/templates/Window_Test.json",
       Replace(window, R"({"type": "Button")", R"({"type": "Buttton")"), "Buttton",
       "unknown component type \"Buttton\" on node \"Ok\""},
      {"unknown field", "shared/templates/Window_Test.json", Replace(window, "m_Handler", "m_Handle"), "m_Handle",
       "Button has no field \"m_Handle\""},
      {"missing item on an area", "levels/L0/L0.json",
       Replace(level, R"("m_GetItemNames": ["L0Cup"])", R"("m_GetItemNames": ["L0Mug"])"), "L0Mug",
       "m_GetItemNames names missing item \"L0Mug\""},
      {"missing item in a combination rule", "levels/L0/L0.json",
       Replace(level, R"("m_ItemName": ["L0Cup"])", R"("m_ItemName": ["L0Saucer"])"), "L0Saucer",
       "m_ItemName names missing item \"L0Saucer\""},
      {"missing operation", "levels/L0/L0.json", Replace(level, "TakeCup", "GrabCup"), "GrabCup",
       "operation \"GrabCup\" is not published by level script Level0"},
      {"step outside the level", "levels/L0/L0.json", Replace(level, R"("m_SetpNow": 0)", R"("m_SetpNow": 1)"),
       "m_SetpNow", "step 1 is outside the level's 1 steps"},
      {"missing node reference", "levels/L0/L0.json", Replace(level, R"("Table/Cup")", R"("Table/Mug")"), "Table/Mug",
       "m_InActive refers to missing node \"Table/Mug\""},
      {"area with nothing to hit", "levels/L0/L0.json",
       Replace(level, R"({"m_Sprite": "L0Cup"})", R"({"m_Sprite": "L0Cup", "m_RaycastTarget": false})"),
       R"({"type": "OperationGetSet")", "operation area on node \"Table/Cup\" has no graphic that could ever be hit"},
      {"nested areas", "levels/L0/L0.json",
       Replace(level, R"({"m_Sprite": "L0Table", "m_RaycastTarget": false}})",
               R"({"m_Sprite": "L0Table"}}, {"type": "OperationGetSet", "fields": {}})"),
       R"("m_OperationName")",  // the inner area is the one reported
       "operation area on node \"Table/Cup\" is nested inside the operation area on node \"Table\""},
      {"level without its hint picture", "levels/L0/L0.json", Replace(level, R"("m_StepMax": 1)", R"("m_StepMax": 2)"),
       R"({"type": "Level0")", "the hint of a step needs sprite \"L0H1\""},
      {"scene field left unset", "levels/L0/L0.json", Replace(level, R"( "table": {"$ref": "Table"},)", ""),
       R"({"type": "Level0")", "Level0 on the root node leaves its scene field \"table\" unset"},
      {"scene field set to nothing", "levels/L0/L0.json", Replace(level, R"({"$ref": "Table"})", "null"),
       R"({"type": "Level0")", "leaves its scene field \"table\" unset"},
      {"text missing a language", "levels/L0/Language.tsv", Replace(languageRows, "\tTrois\tDrei", "\tTrois"), "L0A2",
       "text id \"L0A2\" has no German text (column 7)"},
      {"duplicate key", "levels/L0/Language.tsv", languageRows + "L0Cup\t杯\tMug\tマグ\t머그\tTaza\tTasse\tBecher\n",
       "Mug", "duplicate key \"L0Cup\" in table Language (first at"},
      {"item without its sprite", "levels/L0/Items.tsv", "L0Cup\tL0Mug\t0\n", "L0Cup",
       "item \"L0Cup\" uses missing sprite \"L0Mug\""},
      {"pop-up item without its template", "levels/L0/Items.tsv", "L0Cup\tL0Cup\t1\n", "L0Cup",
       "pop-up item \"L0Cup\" has no template \"L0Cup\""},
      {"template that is not JSON", "levels/L0/L0.json", level.substr(0, level.size() / 2), "", "is not JSON: line"},
  };
}

}  // namespace

// The baseline for the cases below: a fault in the base tree would add a message to them and hide
// which change was caught.
TEST(Lint, TheValidBaseContentPasses) {
  const fs::path root = TempFolder("lint-base");
  WriteTree(root / "content", BaseContent());
  pack::PackReport report;
  pack::Diagnostics diagnostics;
  EXPECT_TRUE(pack::Pack({root / "content", root / "out", {}}, FixtureCatalog(), report, diagnostics))
      << diagnostics.Text();
}

TEST(Lint, RejectsEachKindOfBrokenContentWithFileLineAndReason) {
  const fs::path root = TempFolder("lint-broken");
  for (const BrokenCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Starting from the full base tree rewrites the file that the previous case broke, so the
    // faults do not add up in the shared folder.
    ContentTree tree = BaseContent();
    tree[c.file] = c.text;
    WriteTree(root / "content", tree);
    pack::PackReport report;
    pack::Diagnostics diagnostics;
    EXPECT_FALSE(pack::Pack({root / "content", root / "out", {}}, FixtureCatalog(), report, diagnostics));
    // More than one message would mean that a single fault sets off others. A failed assertion
    // leaves the test, so the remaining cases are then not run.
    ASSERT_EQ(diagnostics.Items().size(), 1u) << diagnostics.Text();
    const pack::Diagnostic& d = diagnostics.Items()[0];
    EXPECT_EQ(d.file, root / "content" / c.file);
    // The line is looked up in the broken text, since a replacement can add or remove lines
    // compared with the base.
    EXPECT_EQ(d.line, LineOf(c.text, c.lineMarker));
    EXPECT_NE(d.message.find(c.message), std::string::npos) << d.message;
  }
}
