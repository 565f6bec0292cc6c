// The packer's font step: faces cut down to the characters of the language
// table, checked glyph by glyph, drawn by the text renderer from the bundle
// alone, and packed the same way every time.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/assets/DataTable.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/tools/PackFixture.h"
#include "tools/pack/FileIo.h"
#include "tools/pack/Packer.h"

using namespace testing_pack;
namespace fs = std::filesystem;

namespace {

// The tests read these installed files directly. In the collection, face 0 is used for Japanese, 1
// for Korean and 2 for Simplified Chinese.
constexpr const char* kCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kLatinFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One sample text per language (columns 1 … 7), with the characters each
// language's face must keep: kana, hangul, full-width and Latin punctuation.
constexpr const char* kSamples[] = {
    "简体中文：欢迎来到游戏！",  "Close Call — 3/26 levels…",      "ひらがなとカタカナ、漢字。", "한국어로 말해요.",
    "¿Dónde está el niño? ¡Sí!", "Où est l’œuf ? Ça va « bien ».", "Größe, Übung, Straße."};

// The face that draws each language, as the renderer names it.
const char* FaceOf(int language) {
  // Languages 2, 5, 6 and 7 share the Latin face, so that one face must hold the characters of
  // four columns.
  switch (language) {
    case 1: return "NotoSansCJK-SC";
    case 3: return "NotoSansCJK-JP";
    case 4: return "NotoSansCJK-KR";
    default: return "DejaVuSans";
  }
}

// Builds the JSON of a font source that asks for subsetting; faceIndex picks one face of a
// collection and is 0 for a plain font file.
std::string FontSource(const char* file, int faceIndex) {
  return std::string("{\"file\": \"") + file + "\", \"faceIndex\": " + std::to_string(faceIndex) +
         ", \"subsetToTexts\": true}";
}

ContentTree FontContent() {
  ContentTree tree = BaseContent();
  // The key takes column 0 and the samples follow, so language n is in column n and comes from
  // kSamples[n - 1].
  std::string row = "FontSample";
  for (const char* sample : kSamples) row += std::string("\t") + sample;
  tree["shared/Language.tsv"] += row + "\n";
  tree["fonts/DejaVuSans.font.json"] = FontSource(kLatinFile, 0);
  tree["fonts/NotoSansCJK-JP.font.json"] = FontSource(kCollection, 0);
  tree["fonts/NotoSansCJK-KR.font.json"] = FontSource(kCollection, 1);
  tree["fonts/NotoSansCJK-SC.font.json"] = FontSource(kCollection, 2);
  return tree;
}

// Goes through the text parser to get characters instead of bytes: "é" is two bytes in UTF-8 but
// gives the single code point 0xE9.
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (const auto& glyph : engine::ParseText(text, false)) out.push_back(glyph.codePoint);
  return out;
}

// A face opened straight from bytes, to ask it which characters it has.
class OpenedFace {
 public:
  // The font reads from the caller's bytes without copying them, so they must outlive this object.
  // The 1 passed to the open call hands the stream to the font, which frees it on closing. A
  // packed face uses the default index 0, while a face inside a collection needs its own.
  explicit OpenedFace(const std::vector<uint8_t>& bytes, int index = 0) {
    if (!TTF_WasInit()) TTF_Init();
    m_font = TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, 20, index);
  }
  ~OpenedFace() {
    if (m_font) TTF_CloseFont(m_font);
  }
  bool Opened() const { return m_font != nullptr; }
  // Needs an opened font, so a test that cannot count on one checks Opened first.
  bool Has(uint32_t codePoint) const { return TTF_GlyphIsProvided32(m_font, codePoint) != 0; }

 private:
  TTF_Font* m_font = nullptr;
};

class FontPack : public ::testing::Test {
 protected:
  // Packs once for the whole suite, since subsetting the large collection again for each test
  // would be slow. The tests share this output, so one that changes content works in a folder of
  // its own.
  static void SetUpTestSuite() {
    s_root = new fs::path(TempFolder("fonts"));
    WriteTree(*s_root / "content", FontContent());
    PackRun run = RunPack(*s_root / "content", *s_root / "out");
    ASSERT_TRUE(run.ok) << run.diagnostics.Text();
  }
  static void TearDownTestSuite() {
    fs::remove_all(*s_root);
    delete s_root;
  }
  // Font sources and the language are global. Putting them back after each test lets the others
  // rely on the system faces, whatever order the tests run in.
  void TearDown() override {
    engine::Fonts::UseSystemFiles();
    engine::Fonts::SetLanguage(2);
  }
  static std::shared_ptr<engine::Bundle> Others() { return engine::Bundle::Open(*s_root / "out/others.bundle"); }

  static fs::path* s_root;
};
fs::path* FontPack::s_root = nullptr;

TEST_F(FontPack, EachFaceKeepsEveryCharacterOfItsLanguagesAndLittleElse) {
  auto others = Others();
  ASSERT_TRUE(others);
  // The rows come from the packed table, so the check covers the base content's texts as well as
  // the added sample row.
  const auto rows = engine::ParseDataTable(
      engine::Bundle::Open(*s_root / "out/gamedatas.bundle")->LoadText("GameData_Language")->text, "Language");
  ASSERT_FALSE(rows.empty());
  for (int language = 1; language <= 7; ++language) {
    SCOPED_TRACE(language);
    auto font = others->LoadFont(FaceOf(language));
    ASSERT_TRUE(font);
    OpenedFace face(font->bytes);
    ASSERT_TRUE(face.Opened());
    for (const auto& row : rows)
      for (uint32_t c : CodePoints(row[size_t(language)])) EXPECT_TRUE(face.Has(c)) << "U+" << std::hex << c;
    // Printable ASCII, 0x20 to 0x7E, must be in each face, the Asian ones included, whether or not
    // a text uses it.
    for (uint32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(face.Has(c)) << "ASCII " << char(c);
  }
  // A character no text uses stays out, though the source face has it.
  const uint32_t unused = 0x9B31;
  // Shows first that the full face has the character; without this, its absence from the packed
  // face would prove nothing about the cutting down. The source is a collection and needs a face
  // index, the packed font does not.
  EXPECT_TRUE(OpenedFace(*engine::Fonts::BytesOf("NotoSansCJK-SC"), engine::Fonts::FaceFor(1).index).Has(unused));
  EXPECT_FALSE(OpenedFace(others->LoadFont("NotoSansCJK-SC")->bytes).Has(unused));
}

TEST_F(FontPack, FacesAreSingleFacesFarSmallerThanTheirSources) {
  auto others = Others();
  ASSERT_TRUE(others);
  const auto latinSize = fs::file_size(kLatinFile), collectionSize = fs::file_size(kCollection);
  // Multiplying the packed size avoids the rounding of a division: a source of 750,000 bytes
  // allows fewer than 150,000.
  EXPECT_LT(others->LoadFont("DejaVuSans")->bytes.size() * 5, latinSize);
  for (const char* name : {"NotoSansCJK-JP", "NotoSansCJK-KR", "NotoSansCJK-SC"}) {
    SCOPED_TRACE(name);
    auto font = others->LoadFont(name);
    ASSERT_TRUE(font);
    // One face with CFF outlines: the renderer opens it as face 0.
    EXPECT_EQ(std::string(font->bytes.begin(), font->bytes.begin() + 4), "OTTO");
    // The factor is larger here because the size is compared with the whole collection, which
    // holds several large faces.
    EXPECT_LT(font->bytes.size() * 40, collectionSize);
  }
}

TEST_F(FontPack, EveryLanguageDrawsFromTheBundleAloneAsTheFullFaceDoes) {
  auto others = Others();
  ASSERT_TRUE(others);
  engine::test::OffscreenScene scene(420, 60);
  engine::Node* node = engine::Node::Create("label");
  node->SetSize({420, 60});
  engine::Text* text = node->AddComponent<engine::Text>();
  text->SetFontSize(24);
  text->SetAlignment(engine::TextAlignment::MiddleCenter);

  // The reference pictures have to be drawn before the sources are switched below, while the
  // renderer still reads the full system faces.
  std::vector<engine::PixelBuffer> fromSystem;
  for (int language = 1; language <= 7; ++language) {
    engine::Fonts::SetLanguage(language);
    text->SetText(kSamples[language - 1]);
    fromSystem.push_back(scene.Draw());
  }
  // Only the bundle now: a face the bundle lacked would draw nothing.
  for (const std::string& name : engine::Fonts::FaceNames()) {
    auto font = others->LoadFont(name);
    ASSERT_TRUE(font) << name;
    // The lambda holds the shared font by value, so the bytes stay available after this loop turn
    // ends; each call hands out a copy of them.
    engine::Fonts::SetSource(name, [font] { return std::make_shared<const std::vector<uint8_t>>(font->bytes); });
  }
  for (int language = 1; language <= 7; ++language) {
    SCOPED_TRACE(language);
    engine::Fonts::SetLanguage(language);
    text->SetText(kSamples[language - 1]);
    const engine::PixelBuffer pixels = scene.Draw();
    // Two blank pictures would also be equal, so the lit pixels are counted to prove that text was
    // drawn at all.
    int lit = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) lit += pixels.At(x, y).r > 0.5f;
    EXPECT_GT(lit, 150);
    EXPECT_EQ(pixels.rgba, fromSystem[size_t(language - 1)].rgba) << "the subset draws as the full face does";
  }
}

TEST_F(FontPack, PackingTwiceGivesTheSameFacesAndANewTextRemakesThem) {
  // Uses its own folder because it edits the content and packs again, while the suite's pack must
  // stay as it was for the comparison and the other tests.
  const fs::path root = TempFolder("fonts-again");
  ContentTree tree = FontContent();
  WriteTree(root / "content", tree);
  ASSERT_TRUE(RunPack(root / "content", root / "out").ok);
  EXPECT_EQ(Read(root / "out/others.bundle"), Read(*s_root / "out/others.bundle")) << "a fresh pack, no shared cache";

  // Nothing changed since the last pack into this folder, so the packer must make no product
  // again.
  PackRun same = RunPack(root / "content", root / "out");
  EXPECT_EQ(same.report.productsMade, 0);

  const uint32_t added = 0x9B31;  // the character the first pack left out
  // Only the first language's column holds the new character, yet the four faces are expected to
  // be made again.
  tree["levels/L0/Language.tsv"] += "L0New\t鬱\tNew\tNew\tNew\tNew\tNew\tNew\n";
  WriteTree(root / "content", tree);
  PackRun changed = RunPack(root / "content", root / "out");
  ASSERT_TRUE(changed.ok) << changed.diagnostics.Text();
  EXPECT_EQ(changed.report.productsMade, 4) << "the four subset faces, nothing else";
  auto others = engine::Bundle::Open(root / "out/others.bundle");
  ASSERT_TRUE(others);
  EXPECT_TRUE(OpenedFace(others->LoadFont("NotoSansCJK-SC")->bytes).Has(added));
  fs::remove_all(root);
}

TEST(FontSource, BadSourcesFailThePackNamingTheFile) {
  const std::string collection = kCollection;
  // Each pair is a font source and a part of the message it must cause. CONTENT stands for the
  // content folder, whose path is known only at run time.
  const std::string cases[][2] = {
      {R"({"faceIndex": 1})", "is not {\"file\""},
      {R"({"file": "/no/such/font.ttf"})", "font file /no/such/font.ttf cannot be read"},
      {R"({"file": "/no/such/font.ttf", "subsetToTexts": true})", "font file /no/such/font.ttf cannot be read"},
      {FontSource(kCollection, 99), "has no face 99"},
      {"{\"file\": \"" + collection + "\", \"faceIndex\": 2}", "needs \"subsetToTexts\": true"},
      {"{\"file\": \"" + collection + "\", \"subsetToText\": true}", "unknown member \"subsetToText\""},
      {R"({"file": "CONTENT/fonts/_notafont.ttf", "subsetToTexts": true})", "is not a font file"},
  };
  const fs::path root = TempFolder("font-sources");
  for (const auto& [source, message] : cases) {
    SCOPED_TRACE(source);
    ContentTree tree = BaseContent();
    std::string text = source;
    // The 7 is the length of CONTENT; sources without that word pass through unchanged.
    if (auto at = text.find("CONTENT"); at != std::string::npos) text.replace(at, 7, (root / "content").string());
    tree["fonts/Bad.font.json"] = text;
    // This file is written in every case, but only the last source names it. The single expected
    // message therefore also shows that the file causes no complaint by merely lying in the fonts
    // folder.
    tree["fonts/_notafont.ttf"] = "plain text, not a font";
    WriteTree(root / "content", tree);
    PackRun run = RunPack(root / "content", root / "out");
    EXPECT_FALSE(run.ok);
    // One bad source must give one message, with no follow-on errors; the assertion also guards
    // the Items()[0] reads below.
    ASSERT_EQ(run.diagnostics.Items().size(), 1u) << run.diagnostics.Text();
    EXPECT_EQ(run.diagnostics.Items()[0].file.filename(), "Bad.font.json");
    EXPECT_NE(run.diagnostics.Items()[0].message.find(message), std::string::npos) << run.diagnostics.Text();
  }
  fs::remove_all(root);
}

}  // namespace
