// The house style of hand-edited JSON: a formatted file formats to itself, and
// formatting never changes a value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tools/jsonfmt/JsonFormat.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Format(const std::string& text) {
  std::string formatted, error;
  EXPECT_TRUE(jsonfmt::FormatJson(text, formatted, error)) << error;
  return formatted;
}

// A level template squeezed onto a few long lines, as an editor might leave it.
const char* kTemplate =
    R"({"name": "L9", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [{"type": "Level9", "fields": {)"
    R"("m_Timer": 45, "m_Speed": 0.25, "m_Big": 12345678901234, "m_Tiny": 1e-7, "m_Title": "Café ☕ \"quoted\"",)"
    R"("m_Texts": ["L9Talk0", "L9Talk1", "L9Talk2", "L9Talk3", "L9Talk4", "L9Talk5", "L9Talk6", "L9Talk7", "L9Talk8", "L9Talk9"],)"
    R"("m_Empty": [], "m_None": {}, "m_Flag": true, "m_Null": null}}], "children": [{"name": "a", "active": false},)"
    R"( {"name": "b", "children": [{"name": "c", "rect": {"pos": [1.5, -2]}}]}]})";

TEST(JsonFormat, KeepsEveryValueAndTheMemberOrder) {
  const std::string formatted = Format(kTemplate);
  const Json before = Json::parse(kTemplate), after = Json::parse(formatted);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.dump(), before.dump()) << "member order";
  EXPECT_NE(formatted.find("Café ☕"), std::string::npos) << "UTF-8 stays as it is, not \\u escapes";
}

TEST(JsonFormat, FormattedTextFormatsToItself) {
  const std::string once = Format(kTemplate);
  EXPECT_EQ(Format(once), once);
  const std::string playthrough = Format(R"({"steps": [{"start_level": 0}, {"wait": 0.5}], "expect": {"errors": 0}})");
  EXPECT_EQ(Format(playthrough), playthrough);
}

TEST(JsonFormat, NodesTakeALineEachAndShortValuesStayOnOne) {
  const std::string formatted = Format(kTemplate);
  // Each node and each field on a line of its own...
  EXPECT_NE(formatted.find("\n      \"type\": \"Level9\",\n"), std::string::npos) << formatted;
  EXPECT_NE(formatted.find("\n        \"m_Timer\": 45,\n"), std::string::npos) << formatted;
  EXPECT_NE(formatted.find("\n    {\n      \"name\": \"a\",\n      \"active\": false\n    },\n"), std::string::npos)
      << formatted;
  // ...short values compact...
  EXPECT_NE(formatted.find("\"rect\": {\"anchorMin\": [0, 0], \"anchorMax\": [1, 1]},\n"), std::string::npos);
  EXPECT_NE(formatted.find("\"pos\": [1.5, -2]"), std::string::npos);
  EXPECT_NE(formatted.find("\"m_Empty\": [],"), std::string::npos);
  // ...a long list of names fills its lines, and no line runs past the limit.
  EXPECT_NE(formatted.find("\"m_Texts\": [\n          \"L9Talk0\", \"L9Talk1\","), std::string::npos) << formatted;
  size_t start = 0;
  while (start < formatted.size()) {
    const size_t end = formatted.find('\n', start);
    EXPECT_LE(end - start, size_t(jsonfmt::kLineLimit)) << formatted.substr(start, end - start);
    start = end + 1;
  }
  EXPECT_EQ(formatted.back(), '\n');
}

TEST(JsonFormat, TextThatIsNotJsonIsRefusedWithTheReason) {
  // A repeated key would lose one of its values in the rewrite.
  for (const char* bad : {"", "{\"a\": 1,}", "[1, 2", "{\"a\": 1} trailing", "[{\"b\": {\"a\": 1, \"a\": 2}}]"}) {
    std::string formatted, error;
    EXPECT_FALSE(jsonfmt::FormatJson(bad, formatted, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
