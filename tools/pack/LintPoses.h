#pragma once
// Pose files must name characters, poses, joints, faces, costumes and props
// the character kit has.
#include "tools/pack/ContentScan.h"
#include "tools/pack/Diagnostics.h"

namespace pack {

void LintPoses(const std::filesystem::path& contentFolder, const ContentFiles& files, Diagnostics& diagnostics);

bool IsPoseFile(const std::filesystem::path& file);

}  // namespace pack
