/*
 * Checks how pose files, which draw a character from a shared kit, pass through the packer.
 * KitContent adds a kit and one good pose to the base tree. The first test packs that, repacks it
 * unchanged and then again with an edited character; the second adds one faulty pose at a time and
 * expects the run to stop with a message naming file and fault. The good tree must therefore keep
 * packing cleanly, or the second test would fail for other reasons than the one it lists.
 */
#include <gtest/gtest.h>

#include "tests/tools/PackFixture.h"

using namespace testing_pack;
namespace fs = std::filesystem;

namespace {

// A kit of one person and one animal, enough to name every kind of thing.
ContentTree KitContent() {
  ContentTree tree = BaseContent();
  // The names here are what the lint cases are measured against: a pose may ask for base "stand",
  // gesture "wave" or prop "cup", and the faulty ones ask for names that are missing.
  tree["characters/kit.json"] = R"({
  "rigs": {"adult": {}},
  "bases": {"stand": {"nearThigh": 3, "farThigh": -3}},
  "gestures": {"wave": {"nearUpperArm": 150, "nearHandShape": "palm"}},
  "faces": {"neutral": "<circle cx='10' r='3' fill='{ink}'/>", "smile": "<circle cx='10' r='4' fill='{ink}'/>"},
  "props": {"cup": "<rect x='-8' y='-10' width='16' height='20' fill='#fff'/>"}
})";
  // The pyjamas replace only the shirt colour, #ff8a3d by #ffe3c2; {hair} in the drawing matches
  // the palette entry of that name.
  tree["characters/cast/hero.json"] = R"({"rig": "adult", "palette": {"skin": "#f6c7a1", "shirt": "#ff8a3d",
  "trousers": "#767d92", "shoe": "#ffffff", "hair": "#4a2c1d"}, "hair": "<circle r='30' fill='{hair}'/>",
  "costumes": {"pyjamas": {"palette": {"shirt": "#ffe3c2"}}}})";
  // The bird has no rig and brings its own pose, "perch", as a finished drawing. The kit's "stand"
  // is not open to it, which a lint case below relies on.
  tree["characters/cast/bird.json"] = R"({"palette": {"body": "#4aa8e8"},
  "poses": {"perch": {"svg": "<circle cy='-20' r='20' fill='{body}'/>"}}})";
  tree["levels/L0/L0Hero.pose.json"] =
      R"({"size": [200, 300], "character": "hero", "gesture": "wave", "costume": "pyjamas", "props": {"near": "cup"}})";
  return tree;
}

TEST(PosePack, APoseIsPackedAsASpriteAndRemadeOnlyWhenTheKitChanges) {
  const fs::path root = TempFolder("poses");
  ContentTree tree = KitContent();
  WriteTree(root / "content", tree);
  const fs::path out = root / "out";
  PackRun first = RunPack(root / "content", out);
  ASSERT_TRUE(first.ok) << first.diagnostics.Text();
  const auto textures = Read(out / "textures.bundle");
  // Searches the raw bundle bytes for the entry's name: the pose file L0Hero.pose.json ends up as
  // a PNG among the sprites.
  EXPECT_NE(std::string(textures.begin(), textures.end()).find("sprites/L0Hero.png"), std::string::npos);
  EXPECT_FALSE(fs::exists(out / "characters")) << "kit sources are not content of their own";

  PackRun again = RunPack(root / "content", out);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.report.productsMade, 0);

  // The pose wears the pyjamas, so their palette is emptied as well; had they kept their own shirt
  // colour, the new green would be covered and the picture might not change.
  std::ofstream(root / "content/characters/cast/hero.json")
      << R"({"rig": "adult", "palette": {"shirt": "#00ff00"}, "costumes": {"pyjamas": {}}})";
  PackRun recoloured = RunPack(root / "content", out);
  ASSERT_TRUE(recoloured.ok) << recoloured.diagnostics.Text();
  EXPECT_GE(recoloured.report.productsMade, 1);
  // A new product count alone would not show that the new colour reached the bundle, so the bytes
  // are compared too.
  EXPECT_NE(Read(out / "textures.bundle"), textures);
}

TEST(PosePack, TheLinterRejectsAPoseNamingWhatTheKitLacks) {
  // Each pose has one fault, and message is a piece of the text expected in the diagnostics, not
  // the whole of it. The "stand" case pairs a base that the kit does have with a character that
  // cannot use it, and the last case leaves out the size.
  const struct {
    const char* pose;
    const char* message;
  } cases[] = {
      {R"({"size": [100, 100], "character": "villain"})", "unknown character \"villain\""},
      {R"({"size": [100, 100], "character": "hero", "joints": {"nearKnee": 30}})", "unknown joint \"nearKnee\""},
      {R"({"size": [100, 100], "character": "hero", "face": "grumpy"})", "face \"grumpy\""},
      {R"({"size": [100, 100], "character": "hero", "costume": "tuxedo"})", "costume \"tuxedo\""},
      {R"({"size": [100, 100], "character": "hero", "props": {"near": "sword"}})", "unknown prop \"sword\""},
      {R"({"size": [100, 100], "character": "hero", "base": "moonwalk"})", "base pose \"moonwalk\""},
      {R"({"size": [100, 100], "character": "hero", "gesture": "juggle"})", "gesture \"juggle\""},
      {R"({"size": [100, 100], "character": "hero", "hair": "purple"})", "hair state \"purple\""},
      {R"({"size": [100, 100], "character": "hero", "hands": {"near": "claw"}})", "hand shape"},
      {R"({"size": [100, 100], "character": "bird", "base": "stand"})", "pose \"stand\" that bird does not have"},
      {R"({"size": [100, 100], "character": "hero", "colour": "red"})", "unknown field \"colour\""},
      {R"({"character": "hero"})", "size"},
  };
  const fs::path root = TempFolder("pose-lint");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pose);
    ContentTree tree = KitContent();
    tree["levels/L0/L0Bad.pose.json"] = c.pose;
    // Rewrites the whole content folder on every round, so only the current case's pose is in it.
    WriteTree(root / "content", tree);
    PackRun run = RunPack(root / "content", root / "out");
    EXPECT_FALSE(run.ok);
    const std::string text = run.diagnostics.Text();
    // Asks for the faulty file's name as well as the message, so that a complaint about another
    // file does not pass.
    EXPECT_NE(text.find("L0Bad.pose.json"), std::string::npos) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    // The cases share this folder: if one of them wrote output, the later ones would fail here
    // too.
    EXPECT_FALSE(fs::exists(root / "out"));
  }
}

}  // namespace
