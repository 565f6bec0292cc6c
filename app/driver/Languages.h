#pragma once
// The language codes the command line and scenarios accept.
#include <string>

namespace app {

// zh-Hans, zh-Hant, zh, en, ja, ko, es, fr, de.
bool IsKnownLanguage(const std::string& code);

}  // namespace app
