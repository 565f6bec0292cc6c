#pragma once
// Draws a pose of the character kit: the figure as one SVG (parts posed by
// joint angles, outlines under the fills, far limbs a shade darker, a flat
// contact shadow), then the pose's own sprite layers (effects) over it.
#include <filesystem>
#include <string>

#include "tools/pack/art/CairoHandles.h"
#include "tools/pack/art/CharacterKit.h"

namespace pack {

// The figure of a parsed pose as a whole SVG document of the pose's size.
std::string PoseSvg(const CharacterKit& kit, const Pose& pose);

// A .pose.json file as a surface; errors name the file.
SurfacePtr LoadPoseFile(const std::filesystem::path& file, const std::string& text, int nesting, std::string& error);

}  // namespace pack
