/*
 * Reads and writes the list of bundles as JSON. Open finds the manifest entry in a zip and passes
 * its text to Parse, which checks each element through ReadEntry; Serialise writes the same four
 * fields back. Parsing is all or nothing, so a caller never gets a partial list.
 */
#include "engine/assets/BundleManifest.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ZipReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// Leaves out untouched unless all four fields have the right type. The size must be a non-negative
// whole number: 12 passes, while -1, 12.0 and "12" do not. The digest is checked only for being a
// string.
bool ReadEntry(const Json& j, ManifestEntry& out) {
  if (!j.is_object()) return false;
  auto name = j.find("name"), file = j.find("file"), size = j.find("size"), sha = j.find("sha256");
  if (name == j.end() || !name->is_string() || file == j.end() || !file->is_string() || size == j.end() ||
      !size->is_number_unsigned() || sha == j.end() || !sha->is_string())
    return false;
  out = {name->get<std::string>(), file->get<std::string>(), size->get<uint64_t>(), sha->get<std::string>()};
  return true;
}
}  // namespace

// The source only names the origin in log lines. An empty "bundles" list is valid and gives a
// manifest without entries.
std::optional<BundleManifest> BundleManifest::Parse(std::string_view json, std::string_view source) {
  const Json j = Json::parse(json.begin(), json.end(), nullptr, false);
  const auto bundles = j.is_object() ? j.find("bundles") : j.end();
  if (!j.is_object() || bundles == j.end() || !bundles->is_array()) {
    Log::Error("Manifest " + std::string(source) + " is not {\"bundles\":[...]}");
    return std::nullopt;
  }
  BundleManifest manifest;
  for (const auto& e : *bundles) {
    ManifestEntry entry;
    if (!ReadEntry(e, entry)) {
      Log::Error("Manifest " + std::string(source) + " has an entry without name, file, size and sha256");
      return std::nullopt;
    }
    manifest.entries.push_back(std::move(entry));
  }
  return manifest;
}

std::optional<BundleManifest> BundleManifest::Open(const std::filesystem::path& file) {
  std::string error;
  auto zip = ZipReader::OpenFile(file, error);
  if (!zip) {
    Log::Error("Manifest " + file.string() + " cannot be opened: " + error);
    return std::nullopt;
  }
  // Entry names are compared whole, so a manifest inside a folder is not found; the first match
  // decides the result, even when it fails to read or parse.
  for (uint64_t i = 0; i < zip->EntryCount(); ++i) {
    if (zip->EntryName(i) != kEntryName) continue;
    std::vector<uint8_t> bytes;
    if (!zip->Read(i, bytes, error)) {
      Log::Error("Manifest " + file.string() + " cannot be read: " + error);
      return std::nullopt;
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string());
  }
  Log::Error("Manifest " + file.string() + " holds no " + kEntryName);
  return std::nullopt;
}

std::string BundleManifest::Serialise() const {
  Json list = Json::array();
  for (const auto& e : entries)
    list.push_back({{"name", e.name}, {"file", e.file}, {"size", e.size}, {"sha256", e.sha256}});
  return Json{{"bundles", std::move(list)}}.dump();
}

// The pointer leads into entries and dangles once that vector grows or is replaced. With repeated
// names the first entry wins.
const ManifestEntry* BundleManifest::Find(std::string_view name) const {
  for (const auto& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace engine
