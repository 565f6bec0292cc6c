/*
 * Checks the conversions between text and bool, float and int. The parsing tests walk a table of
 * inputs and print the failing one in quotes, so that stray blanks are visible. Text that doesn't
 * parse gives false or zero, not an error.
 */
#include <gtest/gtest.h>

#include <locale>

#include "game/data/Extension.h"

namespace game {
namespace {

// Blanks around the word and its case don't matter, but blanks inside it do, and a number such as
// "1" is not true.
TEST(ExtensionTest, ToBoolIsTrueOnlyForTheWordTrue) {
  const std::pair<const char*, bool> cases[] = {
      {"True", true},   {"true", true},   {"TRUE", true},   {"  True\t", true},  {"\ntrue\r\n", true},
      {"False", false}, {"1", false},     {"", false},      {"   ", false},      {"yes", false},
      {"Tru", false},   {"Truee", false}, {"T rue", false}, {"\"True\"", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Extension::ToBool(text), expected) << '"' << text << '"';
}

// The whole text has to be a number: "1.5x" gives 0, not 1.5. Overflow, as in "1e999", also gives
// 0 and not infinity.
TEST(ExtensionTest, ToFloatParsesPlainDecimalsAndGivesZeroOtherwise) {
  const std::pair<const char*, float> cases[] = {
      {"1", 1}, {"0", 0},    {"0.5", 0.5f}, {" 0.25 ", 0.25f}, {"-3", -3}, {"+2", 2},  {"1e2", 100},
      {"", 0},  {"word", 0}, {"0,5", 0},    {"1.5x", 0},       {"nan", 0}, {"inf", 0}, {"1e999", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_FLOAT_EQ(Extension::ToFloat(text), expected) << '"' << text << '"';
}

// One past the largest int gives 0; it neither wraps nor clamps.
TEST(ExtensionTest, ToIntParses32BitIntegersAndGivesZeroOtherwise) {
  const std::pair<const char*, int> cases[] = {
      {"3", 3}, {"-7", -7}, {" 12 ", 12}, {"+4", 4},  {"2147483647", 2147483647}, {"2147483648", 0}, {"", 0},
      {"x", 0}, {"1.5", 0}, {"0x10", 0},  {"--1", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Extension::ToInt(text), expected) << '"' << text << '"';
}

// A global locale with a decimal comma must not leak into what is stored.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 means groups of three digits, so a conversion using this locale
  // would turn 12345 into "12.345".
  std::string do_grouping() const override { return "\3"; }
};

TEST(ExtensionTest, NumbersIgnoreTheProcessLocale) {
  // The locale owns the new facet and deletes it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  EXPECT_EQ(Extension::ToText(0.5f), "0.5");
  EXPECT_EQ(Extension::ToText(1.0f), "1");
  EXPECT_EQ(Extension::ToText(12345), "12345");
  EXPECT_FLOAT_EQ(Extension::ToFloat("0.5"), 0.5f);
  EXPECT_EQ(Extension::ToFloat("0,5"), 0.0f);
  // The checks above are EXPECTs, so a failed one still gets here and later tests don't inherit
  // the comma.
  std::locale::global(previous);
  EXPECT_EQ(Extension::ToText(true), "True");
  EXPECT_EQ(Extension::ToText(false), "False");
}

}  // namespace
}  // namespace game
