#pragma once
// The text-fit check: every text a window or level template shows (the labels
// bound to text ids, and the texts the game sets on known labels) is laid out
// in each of the seven languages at its label's rectangle, with the label's
// own size, wrapping and best fit, and must stay inside it. Achievement texts
// follow the caption "Achievement: ", so they carry no colon of their own.
#include <filesystem>

#include "tools/pack/Diagnostics.h"

namespace textfit {

// Checks the content folder (shared/ and levels/L*/) and reports each text
// that overflows as "file: error: node, language n: "text" ...".
void CheckTextFit(const std::filesystem::path& contentDir, pack::Diagnostics& diagnostics);

}  // namespace textfit
