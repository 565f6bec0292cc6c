#include "tools/pack/FontSubset.h"

#include <hb-subset.h>

#include <memory>
#include <set>

#include "engine/ui/TextLayout.h"

namespace pack {

namespace {

// Texts the game builds at run time (digits, times, "Close ×") need these
// even when no table text uses them; ImGui's debug font asks for Latin-1.
constexpr uint32_t kAlwaysKept[][2] = {
    {0x0020, 0x007E},  // ASCII
    {0x00A0, 0x00FF},  // Latin-1
    {0x2013, 0x2014},  // en and em dash
    {0x2018, 0x201D},  // curly quotes
    {0x2022, 0x2022},  // bullet
    {0x2026, 0x2026},  // ellipsis
};

template <class T, void (*Destroy)(T*)>
struct HbDeleter {
  void operator()(T* p) const { Destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using Input = std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;

}  // namespace

std::vector<uint32_t> CharactersToKeep(const Table* language) {
  std::set<uint32_t> kept;
  for (const auto& [first, last] : kAlwaysKept)
    for (uint32_t c = first; c <= last; ++c) kept.insert(c);
  if (language)
    for (const auto& row : language->rows)
      for (const auto& cell : row)
        for (const auto& glyph : engine::ParseText(cell, false))
          if (glyph.codePoint >= 0x20) kept.insert(glyph.codePoint);
  return {kept.begin(), kept.end()};
}

bool SubsetFace(const std::filesystem::path& font, int faceIndex, const std::vector<uint32_t>& characters,
                std::vector<uint8_t>& subset, std::string& error) {
  // HarfBuzz maps the file: a collection is tens of megabytes, of which a subset reads little.
  const Blob blob(hb_blob_create_from_file_or_fail(font.c_str()));
  if (!blob) {
    error = "cannot be read";
    return false;
  }
  const unsigned faces = hb_face_count(blob.get());
  if (faces == 0) {
    error = "is not a font file";
    return false;
  }
  if (faceIndex < 0 || unsigned(faceIndex) >= faces) {
    error = "has no face " + std::to_string(faceIndex) + " (it holds " + std::to_string(faces) + ")";
    return false;
  }
  const Face face(hb_face_create(blob.get(), unsigned(faceIndex)));
  const Input input(hb_subset_input_create_or_fail());
  if (!face || !input) {
    error = "cannot be read by the subsetter";
    return false;
  }
  hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
  for (uint32_t c : characters) hb_set_add(unicodes, c);
  // Keep the licence text and its address (name ids 13, 14) beside the default names.
  hb_set_t* names = hb_subset_input_set(input.get(), HB_SUBSET_SETS_NAME_ID);
  hb_set_add(names, 13);
  hb_set_add(names, 14);
  // Labels lay out horizontally and draw no formulas.
  hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"vhea", "vmtx", "VORG", "MATH"}) hb_set_add(dropped, hb_tag_from_string(tag, 4));
  const Face result(hb_subset_or_fail(face.get(), input.get()));
  const Blob bytes(result ? hb_face_reference_blob(result.get()) : nullptr);
  unsigned length = 0;
  const char* data = bytes ? hb_blob_get_data(bytes.get(), &length) : nullptr;
  if (!data || length == 0) {
    error = "face " + std::to_string(faceIndex) + " cannot be subset";
    return false;
  }
  subset.assign(data, data + length);
  return true;
}

std::string FontFileExtension(const std::vector<uint8_t>& font) {
  const bool cff = font.size() >= 4 && font[0] == 'O' && font[1] == 'T' && font[2] == 'T' && font[3] == 'O';
  return cff ? ".otf" : ".ttf";
}

}  // namespace pack
