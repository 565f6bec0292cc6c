/*
 * Splits TSV text into rows of cells and checks that the text is UTF-8. Bad lines are reported
 * with their number and left out while parsing goes on, so one pass finds the errors of the whole
 * file.
 */
#include "tools/pack/Tsv.h"

namespace pack {

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so one;
    // 0xE2 >> 4 is 14, so two; 0x80 fits no case and gives -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Rejects a sequence cut off by the end, before the loop below reads past it.
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += extra + 1;
  }
  return true;
}

std::vector<TsvRow> ParseTsv(std::string_view text, const std::filesystem::path& file, Diagnostics& diagnostics) {
  std::vector<TsvRow> rows;
  // A byte order mark would otherwise become part of the first key or hide a leading '#'.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  size_t start = 0;
  // With end set to the text size on the last line, start becomes size + 1 and the loop stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before any skip, so numbers match what an editor shows.
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.starts_with('#')) continue;
    if (!IsValidUtf8(line)) {
      diagnostics.Error(file, lineNumber, "text is not UTF-8");
      continue;
    }
    TsvRow row{lineNumber, {}};
    size_t cell = 0;
    while (true) {
      const size_t tab = line.find('\t', cell);
      // Runs at least once, so cells[0] exists; a trailing tab yields an empty last cell.
      row.cells.emplace_back(line.substr(cell, tab == std::string_view::npos ? std::string_view::npos : tab - cell));
      if (tab == std::string_view::npos) break;
      cell = tab + 1;
    }
    if (row.cells[0].empty()) {
      diagnostics.Error(file, lineNumber, "row has an empty key (column 0)");
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace pack
