/*
 * Checks three parts of bundle bookkeeping: the SHA-256 digest, the manifest that lists bundles
 * with their size and hash, and the rule that turns a zip entry path into an asset type and name.
 * The tests share no state; each compares results with fixed tables of expected values.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Sha256.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// The span borrows the string's memory. A temporary string lives to the end of the full
// expression, so passing one straight to a call works, but the span must not be stored.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }
}  // namespace

TEST(Sha256, MatchesKnownDigestsAcrossBlockBoundaries) {
  EXPECT_EQ(Sha256::Hex(Bytes("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256::Hex(Bytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Padding needs at least 9 more bytes, and 56 + 9 = 65 passes the 64-byte block, so this input
  // takes a second block.
  EXPECT_EQ(Sha256::Hex(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),  // 56 bytes
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million 'a', fed in uneven pieces so the buffering is exercised.
  Sha256 hash;
  // 997 is 37 more than a multiple of 64, so piece ends keep shifting within the block. 1003 full
  // pieces make 999991 bytes and the last piece has 9.
  const std::string piece(997, 'a');
  size_t fed = 0;
  while (fed < 1000000) {
    const size_t n = std::min(piece.size(), 1000000 - fed);
    hash.Add(Bytes(piece).first(n));
    fed += n;
  }
  EXPECT_EQ(Sha256::Hex(hash.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(BundleManifest, RoundTripAndRejectsDamage) {
  BundleManifest manifest;
  // The first size does not fit in 32 bits, and the second shows that zero is accepted.
  manifest.entries = {{"textures", "textures.bundle", 123456789012ull, std::string(64, 'a')},
                      {"sounds", "sounds.bundle", 0, std::string(64, 'b')}};
  auto back = BundleManifest::Parse(manifest.Serialise(), "m");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->entries, manifest.entries);
  ASSERT_TRUE(back->Find("sounds"));
  EXPECT_FALSE(back->Find("others"));

  // In turn: empty text, missing fields, a negative size with a malformed hash, truncated text,
  // and a root that is not an object.
  for (const char* bad : {"", "{\"bundles\":[{\"name\":\"a\"}]}",
                          "{\"bundles\":[{\"name\":\"a\",\"file\":\"a\","
                          "\"size\":-1,\"sha256\":\"x\"}]}",
                          "{\"bundles\":[", "[1,2]"}) {
    SCOPED_TRACE(bad);
    testsupport::LogCapture log;
    EXPECT_FALSE(BundleManifest::Parse(bad, "m"));
    EXPECT_EQ(log.errors.size(), 1u);
  }
}

TEST(AssetTypes, ClassifiesEntriesByFolderAndExtension) {
  const struct {
    const char* entry;
    bool isAsset;
    AssetType type;
    const char* name;
  } cases[] = {
      {"sprites/L4Raincoat.png", true, AssetType::Sprite, "L4Raincoat"},
      {"sprites/ui/arrow.png", true, AssetType::Sprite, "ui/arrow"},
      {"text/GameData_Language.json", true, AssetType::Text, "GameData_Language"},
      {"templates/L12.json", true, AssetType::Template, "L12"},
      {"audio/bgm_main.ogg", true, AssetType::AudioClip, "bgm_main"},
      {"fonts/NotoSansCJK.ttc", true, AssetType::Font, "NotoSansCJK"},
      {"sprites/Dot.pivot", false, {}, ""},
      {"sprites/.png", false, {}, ""},
      {"audio/clip.mp3", false, {}, ""},
      {"elsewhere/a.png", false, {}, ""},
      {"", false, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // The name is the path below the type's folder without the extension, so sprites/ui/arrow.png
    // becomes ui/arrow. A file with nothing before its extension is no asset.
    auto key = ClassifyEntry(c.entry);
    ASSERT_EQ(key.has_value(), c.isAsset);
    // For entries that are not assets, the type and name in the table are only fillers and are not
    // compared.
    if (!key) continue;
    EXPECT_EQ(key->type, c.type);
    EXPECT_EQ(key->name, c.name);
  }
}
