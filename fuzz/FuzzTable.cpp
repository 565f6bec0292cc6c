// Table and manifest text: either rows or an empty result with a log line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/DataTable.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetQuiet(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rows = engine::ParseDataTable(text, "fuzz");
  // What was read must write back to the same rows.
  if (!rows.empty() && engine::ParseDataTable(engine::FormatDataTable(rows), "fuzz") != rows) __builtin_trap();
  engine::BundleManifest::Parse(text, "fuzz");
  return 0;
}
