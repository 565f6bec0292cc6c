/*
 * Matches a language code exactly against a fixed list; "zh-hans" is refused for its case.
 */
#include "app/driver/Languages.h"

namespace app {

bool IsKnownLanguage(const std::string& code) {
  static const char* known[] = {"zh", "zh-Hans", "zh-Hant", "en", "ja", "ko", "es", "fr", "de"};
  for (const char* k : known)
    if (code == k) return true;
  return false;
}

}  // namespace app
