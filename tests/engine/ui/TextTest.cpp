// Text measurement: preferred sizes follow the content and its line breaks;
// wrapping, markup and the per-language face.
#include <gtest/gtest.h>

#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

class TextTest : public ::testing::Test {
 protected:
  // The default width of 1000 is far more than the short test texts need, so they wrap only where
  // a test asks for a narrow label.
  Text* Label(const std::string& content, float width = 1000) {
    Node* node = Node::Create("label");
    node->SetSize({width, 100});
    Text* text = node->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText(content);
    // Lays the text out now, without waiting for a frame, so that Lines can be read straight away.
    text->ForceRebuild();
    return text;
  }
  // The language is shared by all tests in the process, so those that change it rely on this to
  // return to language 2.
  void TearDown() override { Fonts::SetLanguage(2); }
  OffscreenScene scene{64, 64};
};

TEST_F(TextTest, PreferredWidthGrowsWithContentAndLineBreaksAddHeight) {
  Text* one = Label("Close");
  Text* longer = Label("Close Call");
  Text* broken = Label("Close\nClose Call");
  EXPECT_GT(one->PreferredWidth(), 30);
  EXPECT_GT(longer->PreferredWidth(), one->PreferredWidth());
  EXPECT_FLOAT_EQ(broken->PreferredWidth(), longer->PreferredWidth()) << "the widest line";
  EXPECT_FLOAT_EQ(broken->PreferredHeight(), 2 * longer->PreferredHeight());
  EXPECT_GT(longer->PreferredHeight(), 25);
  EXPECT_EQ(Label("")->PreferredHeight(), 0);
}

TEST_F(TextTest, ChangedTextIsMeasuredAgain) {
  Text* text = Label("a");
  const float narrow = text->PreferredWidth();
  // There is no ForceRebuild after this, so reading the width must itself notice that the old
  // layout is stale.
  text->SetText("a much longer line");
  EXPECT_GT(text->PreferredWidth(), 4 * narrow);
}

TEST_F(TextTest, WrapsAtTheRectangleWidthButPrefersOneLine) {
  Text* text = Label("one two three four five six", 120);
  // Lines follows the 120-unit rectangle, while the preferred size describes the text as if it had
  // unlimited width: one line, wider than the rectangle.
  EXPECT_GT(text->Lines().size(), 2u);
  for (const TextLine& line : text->Lines()) EXPECT_LE(line.width, 120);
  EXPECT_GT(text->PreferredWidth(), 120);
  EXPECT_FLOAT_EQ(text->PreferredHeight(), Label("one")->PreferredHeight());
}

TEST_F(TextTest, BestFitShrinksToFitThenWrapsAtTheLeastSize) {
  struct Case {
    const char* text;
    Vec2 rect;
    bool wrapped;  // more than one line at the least size
  };
  const Case cases[] = {
      {"Recommencer", {200, 60}, false},                  // one word shrinks until it fits
      {"one two three four five six", {200, 120}, true},  // too long even at the least size: wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text* text = Label(c.text, c.rect.x);
    text->GetNode()->SetSize(c.rect);
    // With wrapping off, both texts run past the rectangle at size 30. The extra lines expected in
    // the second case therefore come from best fit and not from the wrap setting.
    text->SetWrap(false);
    ASSERT_TRUE(text->Overflows()) << "the fixture must overflow at the set size";
    // 16 is the least size allowed. Shrinking is tried first, and wrapping is used only when that
    // size is still too wide.
    text->SetBestFit(true, 16);
    EXPECT_FALSE(text->Overflows());
    EXPECT_LT(text->UsedFontSize(), 30);
    EXPECT_EQ(text->Lines().size() > 1, c.wrapped);
    if (c.wrapped) {
      // Only the wrapped text is tied to the exact size. The single word may stop anywhere below
      // 30 where it fits.
      EXPECT_EQ(text->UsedFontSize(), 16);
    }
  }
  Text* fits = Label("Goal", 200);
  fits->SetBestFit(true);
  EXPECT_EQ(fits->UsedFontSize(), 30) << "a text that fits keeps its size";
}

TEST_F(TextTest, MarkupTakesNoRoomAndCountsNoCharacters) {
  Text* plain = Label("ab");
  Text* marked = Label("<color=#ff0000>ab</color>");
  EXPECT_FLOAT_EQ(marked->PreferredWidth(), plain->PreferredWidth());
  EXPECT_EQ(marked->Length(), 2u);
  // The accented letter takes two bytes, so the string holds 6 bytes but 5 characters.
  EXPECT_EQ(Label("h\xC3\xA9llo")->Length(), 5u) << "code points, not bytes";
  // The tags now count as ordinary text: 25 characters are measured instead of 2, so a factor of 4
  // leaves a wide margin.
  marked->SetRichText(false);
  EXPECT_GT(marked->PreferredWidth(), 4 * plain->PreferredWidth());
}

TEST_F(TextTest, CjkLanguagesUseTheCjkFace) {
  Fonts::SetLanguage(3);
  Text* text = Label("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");  // three ideographs
  // Full-width glyphs: about one em each.
  EXPECT_NEAR(text->PreferredWidth(), 90, 6);
}

TEST_F(TextTest, LanguageChangeLaysOutAgain) {
  Text* text = Label("\xE6\x97\xA5\xE6\x9C\xAC");
  const float cjkInLatinFace = text->PreferredWidth();
  // Nothing else touches the label, so the change of language alone has to make its measured width
  // stale.
  Fonts::SetLanguage(3);
  EXPECT_NE(text->PreferredWidth(), cjkInLatinFace);
}

TEST_F(TextTest, MissingFaceLogsOnceAndMeasuresNothing) {
  // Replaced before the language is chosen, so the first attempt to open this face already gets no
  // bytes.
  Fonts::SetSource("NotoSansCJK-KR", [] { return Fonts::Bytes(); });
  {
    const testsupport::LogCapture log;
    Fonts::SetLanguage(4);
    EXPECT_EQ(Label("x")->PreferredWidth(), 0);
    // A second label asks for the same face again, yet the error count below stays at 1, so the
    // failure must be remembered and not reported per label.
    EXPECT_EQ(Label("y")->PreferredWidth(), 0);
    scene.Draw();  // drawing a label without a face is harmless
    EXPECT_EQ(log.ErrorCount(), 1);
  }
  // TearDown restores only the language, so the replaced source has to be undone here or later
  // tests would find no Korean face.
  Fonts::UseSystemFiles();
}

TEST_F(TextTest, DrawsItsColourAndFades) {
  // The label is 200 units wide and would not fit the fixture's 64 x 64 scene.
  OffscreenScene big(200, 60);
  Text* text = Label("HHHH", 200);
  text->SetAlignment(TextAlignment::MiddleCenter);
  text->SetColor({1, 1, 0, 1});
  PixelBuffer pixels = big.Draw();
  int yellow = 0;
  // Counts pixels close to pure yellow. Blended glyph edges fall outside the tolerance, so only
  // the solid parts of the strokes add up.
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) yellow += IsNear(pixels.At(x, y), {1, 1, 0, 1}, 0.1f);
  EXPECT_GT(yellow, 100);
  text->SetAlpha(0);
  pixels = big.Draw();
  // At alpha 0 every pixel must be plain background, with no faint trace of the glyphs.
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) ASSERT_TRUE(IsNear(pixels.At(x, y), {0, 0, 0, 1}));
}

// Line breaking on its own, with every glyph 10 units wide.
std::vector<std::string> Break(const std::string& content, float width) {
  // The first function measures one glyph and the second a whole run. They must agree, so the run
  // is parsed with markup off to count characters rather than bytes.
  const TextMeasure fixed{
      [](uint32_t, const TextStyle&) { return 10.0f; },
      [](const std::string& run, const TextStyle&) { return 10.0f * float(ParseText(run, false).size()); }};
  std::vector<std::string> out;
  for (const TextLine& line : LayoutText(ParseText(content, true), width, fixed)) {
    std::string s;
    for (const TextRun& run : line.runs) s += run.text;
    out.push_back(s);
  }
  return out;
}

TEST(TextLayout, BreaksAtSpacesBetweenCjkCharactersAndInsideLongWords) {
  // "aaa bbb" takes 70 of the 75 units and the next word would exceed them. The space at the break
  // belongs to neither line.
  EXPECT_EQ(Break("aaa bbb ccc", 75), (std::vector<std::string>{"aaa bbb", "ccc"}));
  // A width of 0 sets no limit, so only the line breaks split the text, and the empty line between
  // them is kept.
  EXPECT_EQ(Break("aaa\n\nb", 0), (std::vector<std::string>{"aaa", "", "b"}));
  EXPECT_EQ(Break("abcdefgh", 30), (std::vector<std::string>{"abc", "def", "gh"}));
  EXPECT_EQ(Break("\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", 25),
            (std::vector<std::string>{"\xE6\x97\xA5\xE6\x97\xA5", "\xE6\x97\xA5\xE6\x97\xA5"}));
  // The tags take no width: "bold plain" is 100 units and breaks at the space, since "bold" and
  // "plain" need only 40 and 50.
  EXPECT_EQ(Break("<b>bold</b> plain", 55), (std::vector<std::string>{"bold", "plain"}));
}

TEST(TextLayout, EachScriptBreaksByItsOwnRules) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // By width alone three glyphs fit in 30, which would put the comma or closing bracket first on
  // the next line, so the character before it moves down too. An opening bracket that would end a
  // line moves down itself. In the Korean case the second word is 50 wide and stays whole.
  const Case cases[] = {
      {"a Chinese comma never starts a line", "日日日，日", 30, {"日日", "日，日"}},
      {"nor a Japanese closing bracket", "あいう」え", 30, {"あい", "う」え"}},
      {"an opening bracket never ends one", "あい「う", 30, {"あい", "「う"}},
      {"Korean breaks only between words", "가 할아버지가", 55, {"가", "할아버지가"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Break(c.text, c.width), c.lines);
  }
}

TEST(TextLayout, MarkupMakesStyledRunsAndBadTagsStayText) {
  const auto glyphs = ParseText("a<color=#00ff0080>b</color><oops>", true);
  // The two letters give one glyph each and the valid tags none, while the unknown tag stays as
  // its 6 characters.
  ASSERT_EQ(glyphs.size(), 8u);
  EXPECT_FALSE(glyphs[0].style.hasColor);
  EXPECT_TRUE(glyphs[1].style.hasColor);
  // The last hex pair is the alpha: 0x80 is 128, and 128 / 255 is about 0.5.
  EXPECT_NEAR(glyphs[1].style.color.a, 0.5f, 0.01f);
  EXPECT_EQ(glyphs[2].utf8, "<");
  EXPECT_EQ(ParseText("\xFF"
                      "a",
                      false)
                .size(),
            2u)
      << "a bad byte is one replacement character";
}

}  // namespace
}  // namespace engine::test
