#pragma once
// Standard base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks), the
// encoding of the save file.
#include <optional>
#include <string>
#include <string_view>

namespace game {

std::string EncodeBase64(std::string_view bytes);
// nullopt when the text is not base64. White space is skipped (a hand-edited
// file may end in a line break); anything else outside the alphabet, padding
// before the end or a length that is no multiple of four is refused.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace game
