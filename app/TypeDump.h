#pragma once
// Writes the registered component and record types as JSON for the content
// linter (pack --types): names, bases, field names and handler names.
#include <string>

namespace app {

// False (and one log line) when the file cannot be written.
bool DumpTypes(const std::string& path);

}  // namespace app
