/*
 * Turns a zip into named, typed assets in two phases. Index walks the entry names once and records
 * zip positions, without reading any contents; the Load methods later look a name up, read its
 * bytes and hand them to a small maker for that type. Both go through Build, but Cached keeps a
 * strong reference to what was made, while LoadSprite keeps only a weak one. Nothing here locks,
 * so the maps filled by loading belong to one thread at a time.
 */
#include "engine/assets/Bundle.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ZipReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// More entries than any bundle of ours will hold; a larger count is damage.
constexpr uint64_t kMaxEntries = 1u << 20;
}  // namespace

Bundle::Bundle(std::string name, std::unique_ptr<ZipReader> zip) : m_name(std::move(name)), m_zip(std::move(zip)) {}
Bundle::~Bundle() = default;

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("Bundle " + file.string() + " cannot be opened: no such file");
    return nullptr;
  }
  std::string error;
  auto zip = ZipReader::OpenFile(file, error);
  if (!zip) {
    Log::Error("Bundle " + file.string() + " cannot be opened: " + error);
    return nullptr;
  }
  return Index(file.stem().string(), std::move(zip));
}

std::shared_ptr<Bundle> Bundle::FromMemory(std::string name, std::vector<uint8_t> bytes) {
  std::string error;
  auto zip = ZipReader::OpenMemory(std::move(bytes), error);
  if (!zip) {
    Log::Error("Bundle " + name + " cannot be opened: " + error);
    return nullptr;
  }
  return Index(std::move(name), std::move(zip));
}

// Both ways of opening end here. The index maps are filled only in this method, so after it
// returns a lookup miss means the zip has no such asset.
std::shared_ptr<Bundle> Bundle::Index(std::string name, std::unique_ptr<ZipReader> zip) {
  const uint64_t count = zip->EntryCount();
  // Checked before the loop, so a damaged count cannot drive a huge index.
  if (count > kMaxEntries) {
    Log::Error("Bundle " + name + " cannot be opened: it claims " + std::to_string(count) + " entries");
    return nullptr;
  }
  std::shared_ptr<Bundle> bundle(new Bundle(std::move(name), std::move(zip)));
  const std::string_view spriteFolder = AssetFolder(AssetType::Sprite);
  for (uint64_t i = 0; i < count; ++i) {
    const std::string entry = bundle->m_zip->EntryName(i);
    // Sidecars are taken out before ClassifyEntry, which would drop them for their extension. The
    // size test demands a non-empty name. "sprites/hero.pivot" has 18 characters; less 8 for the
    // folder and 6 for the extension leaves the 4 of "hero".
    if (entry.starts_with(spriteFolder) && entry.ends_with(kPivotSidecarExtension) &&
        entry.size() > spriteFolder.size() + kPivotSidecarExtension.size()) {
      bundle->m_pivots.emplace(
          entry.substr(spriteFolder.size(), entry.size() - spriteFolder.size() - kPivotSidecarExtension.size()), i);
      continue;
    }
    auto key = ClassifyEntry(entry);
    if (!key) continue;  // folders and files the engine does not load
    // The extension is not part of the key, so "text/a.json" and "text/a.txt" both become "a", and
    // the one earlier in the zip wins.
    auto [it, added] = bundle->m_entries[key->type].assets.emplace(key->name, i);
    if (!added) Log::Warning("Bundle " + bundle->m_name + ": \"" + entry + "\" repeats an asset name; first kept");
  }
  return bundle;
}

bool Bundle::Contains(AssetType type, std::string_view assetName) const {
  auto it = m_entries.find(type);
  return it != m_entries.end() && it->second.assets.find(assetName) != it->second.assets.end();
}

// The order is that of the map's keys, not of the zip; a type without entries gives an empty list.
std::vector<std::string> Bundle::Names(AssetType type) const {
  std::vector<std::string> names;
  if (auto it = m_entries.find(type); it != m_entries.end())
    for (const auto& [name, index] : it->second.assets) names.push_back(name);
  return names;
}

// The text in what serves only the log line; the index alone picks the entry.
bool Bundle::ReadEntry(uint64_t index, std::string_view what, std::vector<uint8_t>& bytes) const {
  std::string error;
  if (m_zip->Read(index, bytes, error)) return true;
  Log::Error("Bundle " + m_name + ": " + std::string(what) + " cannot be read: " + error);
  return false;
}

// Each asset type must be used with a single T, because the cache stores untyped pointers and the
// static cast on a hit trusts that the type matches. The const cast is there for types handed out
// as mutable, such as AudioClip.
template <class T, class Make>
std::shared_ptr<T> Bundle::Cached(AssetType type, std::string_view assetName, Make make) {
  auto entries = m_entries.find(type);
  if (entries == m_entries.end()) return nullptr;
  auto& loaded = entries->second.loaded;
  if (auto hit = loaded.find(assetName); hit != loaded.end())
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(hit->second));
  std::shared_ptr<T> made = Build<T>(type, assetName, make);
  // Failures are not cached, so a caller sees one log line per attempt.
  if (made) loaded.emplace(std::string(assetName), made);
  return made;
}

// Makes a new object on each call and remembers nothing. An unknown name returns before ReadEntry,
// which keeps it out of the log; a failed read has been logged by then. The maker gets the name
// stored in the index and owns the bytes.
template <class T, class Make>
std::shared_ptr<T> Bundle::Build(AssetType type, std::string_view assetName, Make make) const {
  auto entries = m_entries.find(type);
  if (entries == m_entries.end()) return nullptr;
  auto asset = entries->second.assets.find(assetName);
  if (asset == entries->second.assets.end()) return nullptr;
  std::vector<uint8_t> bytes;
  if (!ReadEntry(asset->second, asset->first, bytes)) return nullptr;
  return make(asset->first, std::move(bytes));
}

std::shared_ptr<const TextAsset> Bundle::LoadText(std::string_view assetName) {
  return Cached<const TextAsset>(AssetType::Text, assetName, [](const std::string& name, std::vector<uint8_t> b) {
    return std::make_shared<const TextAsset>(TextAsset{name, std::string(b.begin(), b.end())});
  });
}

std::shared_ptr<const Template> Bundle::LoadTemplate(std::string_view assetName) {
  return Cached<const Template>(AssetType::Template, assetName,
                                [this](const std::string& name, std::vector<uint8_t> b) {
                                  // The view points into b, which lives only until this maker
                                  // returns.
                                  const std::string_view text(reinterpret_cast<const char*>(b.data()), b.size());
                                  return Template::Parse(text, m_name + "/" + name);
                                });
}

// Pictures are kept by what shows them, not by the bundle: a level's pictures
// and their textures go with the level, and a later load reads them again.
std::shared_ptr<Sprite> Bundle::LoadSprite(std::string_view assetName) {
  // An entry found here may be expired. It then stays in the map, and the iterator is used again
  // below to put the new sprite in its place; only a first load adds a key.
  auto hit = m_sprites.find(assetName);
  if (hit != m_sprites.end())
    if (auto alive = hit->second.lock()) return alive;
  auto made = Build<Sprite>(AssetType::Sprite, assetName, [this](const std::string& name, std::vector<uint8_t> b) {
    return Sprite::FromEncoded(name, std::move(b), ReadPivot(name));
  });
  if (made && hit != m_sprites.end())
    hit->second = made;
  else if (made)
    m_sprites.emplace(std::string(assetName), made);
  return made;
}

std::shared_ptr<AudioClip> Bundle::LoadAudioClip(std::string_view assetName) {
  return Cached<AudioClip>(AssetType::AudioClip, assetName, [](const std::string& name, std::vector<uint8_t> b) {
    return AudioClip::FromEncoded(name, std::move(b));
  });
}

std::shared_ptr<const FontAsset> Bundle::LoadFont(std::string_view assetName) {
  return Cached<const FontAsset>(AssetType::Font, assetName, [](const std::string& name, std::vector<uint8_t> b) {
    return std::make_shared<const FontAsset>(FontAsset{name, std::move(b)});
  });
}

// A sprite always gets a pivot: a missing, unreadable or malformed sidecar gives the centre and
// never fails the sprite. The values are not clamped, so [0, 1.5] comes back as it stands.
Vec2 Bundle::ReadPivot(std::string_view spriteName) const {
  const Vec2 centre{0.5f, 0.5f};
  auto it = m_pivots.find(spriteName);
  if (it == m_pivots.end()) return centre;
  std::vector<uint8_t> bytes;
  if (!ReadEntry(it->second, it->first + std::string(kPivotSidecarExtension), bytes)) return centre;
  // With exceptions off, bad JSON yields a discarded value, which is not an object and so takes
  // the error branch below.
  const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  const auto pivot = json.is_object() ? json.find("pivot") : json.end();
  if (!json.is_object() || pivot == json.end() || !pivot->is_array() || pivot->size() != 2 ||
      !(*pivot)[0].is_number() || !(*pivot)[1].is_number()) {
    Log::Error("Bundle " + m_name + ": pivot of sprite \"" + it->first + "\" is not {\"pivot\":[x,y]}; centre used");
    return centre;
  }
  return {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
}

}  // namespace engine
