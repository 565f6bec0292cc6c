/*
 * Collects error records and renders them as text, one line each, in the order they were reported;
 * nothing here sorts them or drops repeats.
 */
#include "tools/pack/Diagnostics.h"

namespace pack {

std::string Diagnostic::Format() const { return file.string() + ":" + std::to_string(line) + ": error: " + message; }

void Diagnostics::Error(const std::filesystem::path& file, int line, std::string message) {
  m_items.push_back({file, line, std::move(message)});
}

std::string Diagnostics::Text() const {
  std::string text;
  for (const auto& d : m_items) text += d.Format() + "\n";
  return text;
}

}  // namespace pack
