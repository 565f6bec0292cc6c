#pragma once
// Problems found while packing, each with the file and line at fault
// (line 0: the whole file). Printed as "file:line: error: message".
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

struct Diagnostic {
  std::filesystem::path file;
  int line = 0;
  std::string message;
  std::string Format() const;
};

class Diagnostics {
 public:
  void Error(const std::filesystem::path& file, int line, std::string message);
  bool Empty() const { return m_items.empty(); }
  const std::vector<Diagnostic>& Items() const { return m_items; }
  // Every message as printed, one per line, in a stable order.
  std::string Text() const;

 private:
  std::vector<Diagnostic> m_items;
};

}  // namespace pack
