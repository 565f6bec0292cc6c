/*
 * Checks that numbers written as text read back the same under any system locale, and that parsing
 * rejects text that is not entirely one number.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "engine/platform/Numbers.h"

namespace engine {
namespace {

TEST(NumbersTest, PersistedValuesUseADotAndNoGroupingWhateverTheLocale) {
  // A comma-decimal locale must not leak in (when the machine has one).
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string that the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // Returns null and changes nothing if this locale is not installed; the checks then run under
  // the current one.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(FormatNumber(1.0f), "1");
  EXPECT_EQ(FormatNumber(0.0f), "0");
  EXPECT_EQ(FormatNumber(0.5f), "0.5");
  EXPECT_EQ(FormatNumber(26), "26");
  EXPECT_EQ(FormatNumber(1234567), "1234567");
  EXPECT_EQ(FormatNumber(0.1f), "0.1");  // shortest, not 0.100000001
  EXPECT_EQ(ParseFloat("0.5"), 0.5f);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumbersTest, ParsingTakesWholeNumbersOnly) {
  EXPECT_EQ(ParseInt("26"), 26);
  EXPECT_EQ(ParseInt(" -3 "), -3);
  EXPECT_EQ(ParseInt("+7"), 7);
  EXPECT_EQ(ParseFloat("1e2"), 100.0f);
  for (const char* bad : {"", " ", "0,5", "1.5x", "abc", "1 2", "+-1", "nan", "inf"}) {
    EXPECT_FALSE(ParseFloat(bad).has_value()) << bad;
    EXPECT_FALSE(ParseInt(bad).has_value()) << bad;
  }
  // Kept out of the shared list because ParseFloat accepts a fraction.
  EXPECT_FALSE(ParseInt("1.5").has_value());
  EXPECT_FALSE(ParseInt("99999999999").has_value());  // out of range
}

}  // namespace
}  // namespace engine
