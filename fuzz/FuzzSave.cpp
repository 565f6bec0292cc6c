// A save file from the data folder: the byte-order mark, base64, then the
// dictionary's JSON. Decoding must end in a dictionary or in a refusal, never
// in a crash; what decodes must survive being written and read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/Base64.h"
#include "game/data/SerializationDictionary.h"

namespace {

void CheckDictionary(std::string_view json) {
  std::string whyNot;
  auto read = game::FromJson(json, whyNot);
  if (!read) return;
  const game::StringDictionary first = read->ToDictionary();
  std::string written = game::ToJson(*read);
  auto again = game::FromJson(written, whyNot);
  if (!again || again->ToDictionary() != first) __builtin_trap();  // a save that does not read back
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // The JSON on its own too, so the fuzzer reaches it without finding base64 first.
  CheckDictionary(text);
  if (auto decoded = game::DecodeBase64(text)) {
    if (game::DecodeBase64(game::EncodeBase64(*decoded)) != decoded) __builtin_trap();
    CheckDictionary(*decoded);
  }
  return 0;
}
