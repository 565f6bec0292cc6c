// The face each language draws with, where its bytes come from, and what a
// face that cannot be opened does.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

class FontsTest : public ::testing::Test {
 protected:
  void TearDown() override { Fonts::UseSystemFiles(); }
};

struct LanguageFace {
  int language;
  const char* face;
  int systemIndex;     // its face in the system collection
  const char* family;  // as the opened face names itself
};

constexpr LanguageFace kLanguageFaces[] = {
    {1, "NotoSansCJK-SC", 2, "Noto Sans CJK SC"}, {2, "DejaVuSans", 0, "DejaVu Sans"},
    {3, "NotoSansCJK-JP", 0, "Noto Sans CJK JP"}, {4, "NotoSansCJK-KR", 1, "Noto Sans CJK KR"},
    {5, "DejaVuSans", 0, "DejaVu Sans"},          {6, "DejaVuSans", 0, "DejaVu Sans"},
    {7, "DejaVuSans", 0, "DejaVu Sans"}};

TEST_F(FontsTest, EachLanguageOpensItsOwnFaceOfTheSystemFiles) {
  for (const auto& expected : kLanguageFaces) {
    SCOPED_TRACE(expected.language);
    const FontFace face = Fonts::FaceFor(expected.language);
    EXPECT_EQ(face, (FontFace{expected.face, expected.systemIndex}));
    TTF_Font* font = Fonts::Get(face, 24);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), expected.family);
  }
  std::vector<std::string> names = Fonts::FaceNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DejaVuSans", "NotoSansCJK-JP", "NotoSansCJK-KR", "NotoSansCJK-SC"}));
}

TEST_F(FontsTest, AFaceSourceGivesItsOwnIndexAndSystemFilesComeBack) {
  const Fonts::Bytes latin = Fonts::BytesOf("DejaVuSans");
  ASSERT_TRUE(latin);
  // A single-face file stands in for the Chinese face: opened as its face 0.
  Fonts::SetSource("NotoSansCJK-SC", [latin] { return latin; });
  EXPECT_EQ(Fonts::FaceFor(1), (FontFace{"NotoSansCJK-SC", 0}));
  TTF_Font* font = Fonts::Get(Fonts::FaceFor(1), 24);
  ASSERT_NE(font, nullptr);
  EXPECT_STREQ(TTF_FontFaceFamilyName(font), "DejaVu Sans");

  Fonts::UseSystemFiles();
  EXPECT_EQ(Fonts::FaceFor(1), (FontFace{"NotoSansCJK-SC", 2}));
  EXPECT_STREQ(TTF_FontFaceFamilyName(Fonts::Get(Fonts::FaceFor(1), 24)), "Noto Sans CJK SC");
}

TEST_F(FontsTest, AFaceThatCannotOpenLogsOnceAndLeavesTheOthersAlone) {
  Fonts::SetSource("NotoSansCJK-KR", [] { return Fonts::Bytes(); });
  {
    const testsupport::LogCapture log;
    EXPECT_EQ(Fonts::Get(Fonts::FaceFor(4), 20), nullptr);
    EXPECT_EQ(Fonts::Get(Fonts::FaceFor(4), 30), nullptr);
    EXPECT_NE(Fonts::Get(Fonts::FaceFor(3), 20), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
  }
}

}  // namespace
}  // namespace engine::test
