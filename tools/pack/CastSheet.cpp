/*
 * Renders one picture for each skin of the character kit. For each skin it builds a small pose
 * description in memory, has LoadPoseFile draw it, encodes the surface as PNG into a byte vector
 * and appends that with a label. The first failed drawing ends the run, leaving the earlier
 * pictures in the list.
 */
#include "tools/pack/CastSheet.h"

#include <nlohmann/json.hpp>

#include "tools/pack/art/CharacterKit.h"
#include "tools/pack/art/PoseDrawing.h"

namespace pack {

namespace {

// Cairo may deliver the PNG in several chunks, so each call appends to the vector behind
// `closure`.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool DrawCastLineUp(const std::filesystem::path& contentFolder, std::vector<LabelledPicture>& pictures,
                    std::string& error) {
  if (!std::filesystem::exists(contentFolder / "characters" / "kit.json")) return true;
  const auto kit = LoadCharacterKit(contentFolder, error);
  if (!kit) return false;
  for (const auto& [id, skin] : kit->skins) {
    // A skin without a rig must have at least one animal pose, as the first one is taken
    // unchecked.
    const std::string base = skin.rig.empty() ? skin.animalPoses.begin()->first : "stand";
    const nlohmann::json pose{{"size", {240, 320}}, {"character", id}, {"base", base}, {"at", {120, 300}}};
    const auto file = kit->folder / "cast" / (id + ".pose.json");
    SurfacePtr surface = LoadPoseFile(file, pose.dump(), 0, error);
    if (!surface) return false;
    std::vector<uint8_t> png;
    cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &png);
    pictures.emplace_back("cast " + id + " " + base, std::move(png));
  }
  return true;
}

}  // namespace pack
