/*
 * Checks how a system locale string becomes the language code the game uses, and which of those
 * codes count as Chinese.
 */
#include <gtest/gtest.h>

#include "engine/platform/Locale.h"

namespace engine {
namespace {

TEST(LocaleTest, LocaleSpellingsMapToTheGamesLanguages) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // For Chinese, a script tag beats the region, so zh-Hans-HK stays zh-Hans; without one, TW, HK
  // and MO select zh-Hant. A region outside the known ones, as in zh_US, leaves plain zh.
  const Case cases[] = {
      {"zh_CN.UTF-8", "zh-Hans"},
      {"zh_SG", "zh-Hans"},
      {"zh-Hans", "zh-Hans"},
      {"zh-Hans-HK", "zh-Hans"},
      {"zh_TW", "zh-Hant"},
      {"zh_HK.Big5", "zh-Hant"},
      {"zh-Hant", "zh-Hant"},
      {"zh_MO", "zh-Hant"},
      {"zh", "zh"},
      {"zh_US", "zh"},
      {"ja_JP.UTF-8", "ja"},
      {"ko-KR", "ko"},
      {"en_US.UTF-8@euro", "en"},
      {"fr_CA", "fr"},
      {"de", "de"},
      {"C", "en"},
      {"POSIX", "en"},
      {"", "en"},
      {"12_34", "en"},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(LocaleTest, OnlyChineseCodesCountAsChinese) {
  for (const char* code : {"zh", "zh-Hans", "zh-Hant"}) EXPECT_TRUE(IsChineseLanguage(code)) << code;
  for (const char* code : {"ja", "en", ""}) EXPECT_FALSE(IsChineseLanguage(code)) << code;
}

}  // namespace
}  // namespace engine
