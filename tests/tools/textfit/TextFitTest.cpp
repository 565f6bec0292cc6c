// The text-fit check over the shipped content and over a small content tree
// with a text too long for its label.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "tools/textfit/TextFit.h"

namespace {

namespace fs = std::filesystem;

// Builds one table line: the id, then seven languages numbered from 1 in the order below. The
// English text also fills the Spanish and French columns, so a fault in it is reported three
// times.
std::string Row(const std::string& id, const std::string& english, const std::string& german) {
  // Chinese, English, Japanese, Korean, Spanish, French, German.
  return id + "\t字\t" + english + "\t字\t글\t" + english + "\t" + english + "\t" + german + "\n";
}

class TextFitTest : public ::testing::Test {
 protected:
  void Write(const fs::path& relative, const std::string& text) {
    // The parent folders are made first, because opening a file for writing does not create them.
    fs::create_directories((m_root / relative).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a check reads it.
    std::ofstream(m_root / relative) << text;
  }
  std::string Check(const fs::path& content) {
    pack::Diagnostics diagnostics;
    textfit::CheckTextFit(content, diagnostics);
    // Empty text means that nothing was reported.
    return diagnostics.Text();
  }
  // Removing a folder that does not exist is no error, so this also suits the test that writes
  // nothing.
  void TearDown() override { fs::remove_all(m_root); }

  engine::World world;
  // The process id keeps test runs going on at the same time out of each other's folders. Tests in
  // one process share the path, hence the removal after each.
  const fs::path m_root = fs::temp_directory_path() / ("closecall-textfit-" + std::to_string(::getpid()));
};

TEST_F(TextFitTest, TheShippedWindowsAndLevelsFitInEveryLanguage) { EXPECT_EQ(Check(CLOSECALL_CONTENT_DIR), ""); }

TEST_F(TextFitTest, ATextTooLongForItsLabelIsNamedWithFileNodeLanguageAndText) {
  // A 240 x 60 button label, best fit to 60 %, bound in a window and in a level's pop-up.
  const std::string label = R"({"name": "Label", "rect": {"size": [240, 60]},
      "components": [{"type": "Text", "fields": {"m_FontSize": 40, "m_BestFit": true, "m_Wrap": false}}]})";
  // Builds a window whose text and text id stand at the same place in two parallel lists. The
  // label sits inside the button, which gives the path Button/Label that the report must show.
  auto window = [&](const std::string& name, const std::string& id) {
    return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        "components": [{"type": "Window", "fields": {"m_LnaguageTexts": [{"$ref": "Button/Label", "$component": "Text"}],
        "m_LanguageTextID": [")" +
           id + R"("]}}], "children": [{"name": "Button", "rect": {"size": [300, 100]},
        "children": [)" +
           label + "]}]}";
  };
  Write("shared/Language.tsv", Row("100", "OK", "OK") + Row("303", "Restart", "Neu starten"));
  Write("shared/templates/Window_A.json", window("Window_A", "303"));
  // The long German word has no space to break at, and the label does not wrap. Best fit may
  // shrink the font from 40 to 24, and even that has to be too wide.
  Write("levels/L99/Language.tsv",
        Row("L99Say", "Hi", "Ein Donaudampfschifffahrtsgesellschaftskapitän") + Row("L99A0", "Won: yes", "Gewonnen"));
  Write("levels/L99/L99Pop.json", window("L99Pop", "L99Say"));
  const std::string report = Check(m_root);
  EXPECT_EQ(report.find("Window_A.json"), std::string::npos) << "\"Neu starten\" fits at a smaller size:\n" << report;
  EXPECT_NE(report.find("L99Pop.json:0: error: Button/Label, language 7: \"Ein "
                        "Donaudampfschifffahrtsgesellschaftskapitän\" (L99Say) does not fit"),
            std::string::npos)
      << report;
  // Language 2 is English, the second language column of Row.
  EXPECT_NE(report.find("L99A0, language 2: \"Won: yes\" has a colon of its own"), std::string::npos) << report;
  // Counts lines to prove that nothing else is reported: one for the German word plus three for
  // the colon.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4) << "German in the level, and the colon in "
                                                                  "English, Spanish and French:\n"
                                                               << report;
}

}  // namespace
