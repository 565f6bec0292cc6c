/*
 * Supplies the packer tests with their input and a short way to run the packer on it. A typical
 * test takes a folder from TempFolder, changes entries in the map from BaseContent, writes it out
 * with WriteTree and calls RunPack, then looks at the PackRun or reads the output back. The fields
 * and handlers that the templates use are declared in kFixtureTypes, so the two must change
 * together. Trees and catalogs are returned by value, so a test can alter its own copy without
 * affecting another.
 */
#pragma once
// A small, complete content tree (shared tables, one level, sprites, a sound,
// a font) written into a temp folder, plus the type list its templates use.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/pack/FileIo.h"
#include "tools/pack/Packer.h"
#include "tools/pack/TypeCatalog.h"

namespace testing_pack {

using ContentTree = std::map<std::string, std::string>;  // relative path -> text

inline std::string Svg(const char* colour) {
  return std::string(
             "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'><rect width='40' height='30' fill='") +
         colour + "'/></svg>";
}

// Tests assign to single paths of the returned map to replace or add one file, which leaves the
// rest of the tree as it is here.
inline ContentTree BaseContent() {
  ContentTree tree;
  tree["shared/Language.tsv"] =
      "# id\tChinese\tEnglish\tJapanese\tKorean\tSpanish\tFrench\tGerman\n"
      "101\t确定\tOK\tOK\t확인\tAceptar\tOK\tOK\n";
  tree["shared/Items.tsv"] = "# name\tsprite\ttype\n";
  tree["shared/templates/Window_Test.json"] = R"({
  "name": "Window_Test",
  "components": [{"type": "Panel"}],
  "children": [
    {"name": "Ok", "components": [
      {"type": "Image", "fields": {"m_Sprite": "Button"}},
      {"type": "Button", "fields": {"m_Handler": "Btn_Close"}},
      {"type": "Label", "fields": {"m_LanguageTextID": ["101"], "m_ClickSound": "click"}}
    ]}
  ]
})";
  tree["shared/ui/Button.svg"] = Svg("#3a86ff");
  tree["shared/sounds/click.sound.json"] =
      R"({"voices": [{"wave": "sine", "notes": [{"at": 0, "len": 0.05, "pitch": "A5"}]}]})";
  tree["fonts/Face.ttf"] = "not really a font, but bytes to ship";
  // Seven rows, which with the single shared row (its "#" line gives none) make the eight that
  // PackTest counts. L0Cup must stay last, since that test looks for it in row 7.
  tree["levels/L0/Language.tsv"] =
      "L0Target\t目标\tGoal\t目標\t목표\tMeta\tBut\tZiel\n"
      "L0H0\t提示\tHint\tヒント\t힌트\tPista\tIndice\tTipp\n"
      "L0H1\t提示二\tHint 2\tヒント2\t힌트 2\tPista 2\tIndice 2\tTipp 2\n"
      "L0A0\t一\tOne\t一\t하나\tUno\tUn\tEins\n"
      "L0A1\t二\tTwo\t二\t둘\tDos\tDeux\tZwei\n"
      "L0A2\t三\tThree\t三\t셋\tTres\tTrois\tDrei\n"
      "L0Cup\t杯子\tCup\tカップ\t컵\tTaza\tTasse\tTasse\n";
  tree["levels/L0/Items.tsv"] = "L0Cup\tL0Cup\t0\n";
  // These six names share one drawing. With Button they make seven sprites, a total PackTest
  // checks, so a picture added here changes that number too.
  for (const char* name : {"L0H0", "L0A0", "L0A1", "L0A2", "L0Cup", "L0Table"})
    tree[std::string("levels/L0/") + name + ".svg"] = Svg("#ffbe0b");
  tree["levels/L0/L0Table.pivot"] = R"({"pivot": [0.5, 0]})";
  // The "$ref" values are paths of child names below the root, without the root's own name:
  // "Table", then "Table/Cup" for the child inside it.
  tree["levels/L0/L0.json"] = R"({
  "name": "L0",
  "components": [{"type": "Level0", "fields": {"m_LevelName": "L0", "m_StepMax": 1, "table": {"$ref": "Table"},
    "m_Combinations": [{"m_ItemName": ["L0Cup"], "m_Destroy": [true], "m_CombinationItemName": "L0Cup"}]}}],
  "children": [
    {"name": "Table", "components": [
      {"type": "Image", "fields": {"m_Sprite": "L0Table", "m_RaycastTarget": false}}
    ], "children": [
      {"name": "Cup", "components": [
        {"type": "Image", "fields": {"m_Sprite": "L0Cup"}},
        {"type": "OperationGetSet", "fields": {"m_OperationName": "TakeCup", "m_SetpNow": 0,
          "m_GetItemNames": ["L0Cup"], "m_InActive": [{"$ref": "Table/Cup"}]}}
      ]}
    ]}
  ]
})";
  return tree;
}

// Level0 gets m_LevelName, m_StepMax and m_Combinations through its base, and Image gets
// m_RaycastTarget from Graphic. Btn_Close and TakeCup are listed as handlers because the templates
// name them in m_Handler and m_OperationName.
inline const char* kFixtureTypes = R"({"types": [
  {"name": "Graphic", "fields": ["m_RaycastTarget", "m_Color"]},
  {"name": "Image", "base": "Graphic", "fields": ["m_Sprite"]},
  {"name": "Label", "fields": ["m_LanguageTextID", "m_ClickSound", "m_PopTemplateName"]},
  {"name": "Button", "fields": ["m_Handler"]},
  {"name": "Panel", "handlers": ["Btn_Close"]},
  {"name": "LevelBase", "fields": ["m_LevelName", "m_Timer", "m_StepMax", "m_Combinations"]},
  {"name": "Level0", "base": "LevelBase", "fields": ["lamp"], "required": ["table"], "handlers": ["TakeCup"]},
  {"name": "OperationGetSet", "fields": ["m_OperationName", "m_SetpNow", "m_SelectItemName", "m_Parameters",
    "m_GetItemNames", "m_DeleteItemNames", "m_InVisiable", "m_Visiable", "m_Raycast", "m_InRaycast",
    "m_Active", "m_InActive"]}
]})";

inline pack::TypeCatalog FixtureCatalog() {
  pack::TypeCatalog catalog;
  std::string error;
  catalog.AddJson(kFixtureTypes, error);
  return catalog;
}

// Clears root first, so files of an earlier tree that are absent from this one do not linger.
// Never pass a folder that holds anything else.
inline void WriteTree(const std::filesystem::path& root, const ContentTree& tree) {
  std::filesystem::remove_all(root);
  for (const auto& [path, text] : tree) {
    std::filesystem::create_directories((root / path).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next step; binary mode keeps line ends unchanged.
    std::ofstream(root / path, std::ios::binary) << text;
  }
}

// A fresh folder under the temp dir for one test; the process id keeps
// parallel runs of the suite (two build trees) apart.
inline std::filesystem::path TempFolder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("closecall-pack-" + name + "-" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A run's outcome: ok starts false and takes Pack's result, and tests print the diagnostics when
// it is not the one they expect.
struct PackRun {
  bool ok = false;
  pack::PackReport report;
  pack::Diagnostics diagnostics;
};

// Packs content into out with the fixture's type list.
inline PackRun RunPack(const std::filesystem::path& content, const std::filesystem::path& out) {
  PackRun run;
  run.ok = pack::Pack({content, out, {}}, FixtureCatalog(), run.report, run.diagnostics);
  return run;
}

// The result of ReadBinaryFile is not passed on, so a test comparing two reads should also check
// that there are bytes at all.
inline std::vector<uint8_t> Read(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  pack::ReadBinaryFile(file, bytes);
  return bytes;
}

}  // namespace testing_pack
