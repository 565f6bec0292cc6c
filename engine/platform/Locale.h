#pragma once
// The system language as a short code: "zh-Hans", "zh-Hant", "zh" (Chinese
// with no script or region we recognise), "ja", "ko", or the language's own
// code ("en", "fr", ...). Locale spellings differ by system ("zh_CN.UTF-8",
// "zh-Hans-CN", "zh_TW", "C"), so they are all normalised here.
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kLanguageChineseSimplified = "zh-Hans";
inline constexpr std::string_view kLanguageChineseTraditional = "zh-Hant";
inline constexpr std::string_view kLanguageChinese = "zh";
inline constexpr std::string_view kLanguageJapanese = "ja";
inline constexpr std::string_view kLanguageKorean = "ko";
inline constexpr std::string_view kLanguageEnglish = "en";

// Unreadable or neutral locales ("", "C", "POSIX") give English.
std::string LanguageFromLocale(std::string_view locale);

// Chinese of any script, including the generic setting.
inline bool IsChineseLanguage(std::string_view code) { return code.substr(0, 2) == kLanguageChinese; }

}  // namespace engine
