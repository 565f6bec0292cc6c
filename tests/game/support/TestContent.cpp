/*
 * Builds in memory what a test game is packed from: table rows, silent clips and templates, the
 * last two as pairs of entry name and bytes. Default makes the starting set, mostly through the
 * same Add calls a test uses, and a test then extends or overrides it. Nothing here writes to
 * disk, so changes count only if made before the fixture writes its bundles.
 */
#include "tests/game/support/TestContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/DataTable.h"
#include "game/localisation/LanguageID.h"

namespace gametest {

namespace {
constexpr int kLanguageCount = 7;
}

std::string TableText(const Rows& rows) { return engine::FormatDataTable(rows); }

std::string SilentWav(double seconds) {
  // A 16-bit mono sample takes two bytes, so 0.1 s gives 800 samples and 1600 data bytes.
  const uint32_t rate = 8000, dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
  std::string b;
  auto text = [&](const char* s) { b.append(s, 4); };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    b += static_cast<char>(v);
    b += static_cast<char>(v >> 8);
  };
  // 36 counts what lies between the size field and the samples: WAVE (4), the fmt chunk (24) and
  // the data header (8).
  text("RIFF"), u32(36 + dataBytes), text("WAVE");
  text("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  text("data"), u32(dataBytes);
  b.append(dataBytes, '\0');
  return b;
}

std::string ShippedTemplate(const std::string& name) {
  const auto file = std::filesystem::path(CLOSECALL_SOURCE_DIR) / "content/shared/templates" / (name + ".json");
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TestContent TestContent::Default() {
  TestContent content;
  for (game::LanguageID id : game::kAllLanguageIDs) content.AddText(game::TextId(id));
  content.items = {{"L0Ball", "0", "ball"}, {"L0Rope", "1", "rope"}};
  content.AddSound("bgm_main", 2.0);
  content.AddSound("bgm_guiyi", 2.0);
  content.AddSound("effect_uiclick", 0.1);
  return content;
}

void TestContent::AddText(const std::string& id) {
  std::vector<std::string> row{id};
  // The loop variable hides the member of the same name; after the loop, language is the table
  // again.
  for (int language = 1; language <= kLanguageCount; ++language) row.push_back(id + "-" + std::to_string(language));
  language.push_back(std::move(row));
}

void TestContent::SetText(const std::string& id, const std::string& text) {
  auto row = std::find_if(language.begin(), language.end(), [&](const auto& r) { return !r.empty() && r[0] == id; });
  if (row == language.end()) {
    language.push_back({id});
    // push_back may move the rows, so the iterator is taken anew.
    row = language.end() - 1;
  }
  // Pads or cuts the row to the id and seven texts; the fill starts past the id.
  row->resize(1 + kLanguageCount);
  std::fill(row->begin() + 1, row->end(), text);
}

void TestContent::AddSound(const std::string& name, double seconds) {
  sounds.push_back({"audio/" + name + ".wav", SilentWav(seconds)});
}

void TestContent::AddTemplate(const std::string& name, std::string json) {
  prefabs.push_back({"templates/" + name + ".json", std::move(json)});
}

}  // namespace gametest
