// Template text from a bundle: parsing must end in a template or in nullptr
// with a log line, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetQuiet(true);
  engine::Template::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
