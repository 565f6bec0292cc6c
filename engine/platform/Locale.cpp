/*
 * Splits a locale into lower-case subtags and reduces them to a language code. The first subtag
 * picks the language, and later ones matter only when it is Chinese. Anything that does not begin
 * with two or three letters falls back to English.
 */
#include "engine/platform/Locale.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// "zh_Hant_TW.UTF-8@x" -> {"zh", "hant", "tw"}
std::vector<std::string> Subtags(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> tags;
  size_t start = 0;
  while (start <= locale.size()) {
    size_t end = locale.find_first_of("-_", start);
    if (end == std::string_view::npos) end = locale.size();
    if (end > start) tags.push_back(Lower(locale.substr(start, end - start)));
    // Steps past the separator, or past size() after the last piece, which ends the loop. Empty
    // pieces, as in "zh__TW", were dropped above.
    start = end + 1;
  }
  return tags;
}

std::string ChineseVariant(const std::vector<std::string>& tags) {
  // A script subtag decides; otherwise the region does.
  for (size_t i = 1; i < tags.size(); ++i) {
    if (tags[i] == "hans") return std::string(kLanguageChineseSimplified);
    if (tags[i] == "hant") return std::string(kLanguageChineseTraditional);
  }
  // Reached only when no script matched: "zh_HK" gives zh-Hant here, while "zh-Hant-CN" has
  // already returned zh-Hant.
  for (size_t i = 1; i < tags.size(); ++i) {
    if (tags[i] == "cn" || tags[i] == "sg") return std::string(kLanguageChineseSimplified);
    if (tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") return std::string(kLanguageChineseTraditional);
  }
  return std::string(kLanguageChinese);
}

}  // namespace

std::string LanguageFromLocale(std::string_view locale) {
  const std::vector<std::string> tags = Subtags(locale);
  if (tags.empty() || tags[0] == "c" || tags[0] == "posix") return std::string(kLanguageEnglish);
  const std::string& language = tags[0];
  if (language.size() < 2 || language.size() > 3 ||
      !std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c); }))
    return std::string(kLanguageEnglish);
  if (language == kLanguageChinese) return ChineseVariant(tags);
  return language;
}

}  // namespace engine
