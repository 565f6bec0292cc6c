#pragma once
// The cast line-up at the head of the contact sheet: every character of the
// kit in its first pose (standing for people), drawn whether or not a level
// uses it yet.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pack {

using LabelledPicture = std::pair<std::string, std::vector<uint8_t>>;

// Empty when the content has no character kit; false with a message when it cannot be drawn.
bool DrawCastLineUp(const std::filesystem::path& contentFolder, std::vector<LabelledPicture>& pictures,
                    std::string& error);

}  // namespace pack
