#pragma once
// An opened asset bundle: a zip of assets sorted into one folder per type
// (docs/bundles.md). Opening indexes the entries; loading reads and builds an
// asset on demand and keeps it, so a second load returns the same object
// (pictures only while something holds them).
// A missing or damaged file opens as nullptr with one log line.
// Loads happen on the main thread; opening may run on any thread.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Math.h"

namespace engine {

class Template;
class Sprite;
class AudioClip;
class ZipReader;

class Bundle {
 public:
  static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
  // For bundles held in memory (tests, fuzzing); name is the bundle's name.
  static std::shared_ptr<Bundle> FromMemory(std::string name, std::vector<uint8_t> bytes);
  ~Bundle();

  const std::string& Name() const { return m_name; }
  bool Contains(AssetType type, std::string_view assetName) const;
  // Asset names of a type, sorted.
  std::vector<std::string> Names(AssetType type) const;

  // nullptr when the bundle has no such asset (no log line) or when the
  // asset cannot be read or decoded (one log line).
  std::shared_ptr<const TextAsset> LoadText(std::string_view assetName);
  std::shared_ptr<const Template> LoadTemplate(std::string_view assetName);
  std::shared_ptr<Sprite> LoadSprite(std::string_view assetName);
  std::shared_ptr<AudioClip> LoadAudioClip(std::string_view assetName);
  std::shared_ptr<const FontAsset> LoadFont(std::string_view assetName);

  // Typed access for callers that take the type as a parameter:
  // T is TextAsset, Template, Sprite, AudioClip or FontAsset.
  template <class T>
  auto Load(std::string_view assetName);
  // Every asset of a type that loads, in name order.
  template <class T>
  auto LoadAll();

 private:
  struct Entries {
    std::map<std::string, uint64_t, std::less<>> assets;  // asset name -> zip index
    std::map<std::string, std::shared_ptr<const void>, std::less<>> loaded;
  };
  Bundle(std::string name, std::unique_ptr<ZipReader> zip);
  static std::shared_ptr<Bundle> Index(std::string name, std::unique_ptr<ZipReader> zip);
  bool ReadEntry(uint64_t index, std::string_view what, std::vector<uint8_t>& bytes) const;
  Vec2 ReadPivot(std::string_view spriteName) const;
  template <class T, class Make>
  std::shared_ptr<T> Cached(AssetType type, std::string_view assetName, Make make);
  template <class T, class Make>
  std::shared_ptr<T> Build(AssetType type, std::string_view assetName, Make make) const;

  std::string m_name;
  std::unique_ptr<ZipReader> m_zip;
  std::map<AssetType, Entries> m_entries;
  std::map<std::string, uint64_t, std::less<>> m_pivots;  // sprite name -> sidecar index
  std::map<std::string, std::weak_ptr<Sprite>, std::less<>> m_sprites;
};

template <class T>
struct BundleAsset;
template <>
struct BundleAsset<TextAsset> {
  static constexpr AssetType type = AssetType::Text;
  static auto Load(Bundle& b, std::string_view n) { return b.LoadText(n); }
};
template <>
struct BundleAsset<Template> {
  static constexpr AssetType type = AssetType::Template;
  static auto Load(Bundle& b, std::string_view n) { return b.LoadTemplate(n); }
};
template <>
struct BundleAsset<Sprite> {
  static constexpr AssetType type = AssetType::Sprite;
  static auto Load(Bundle& b, std::string_view n) { return b.LoadSprite(n); }
};
template <>
struct BundleAsset<AudioClip> {
  static constexpr AssetType type = AssetType::AudioClip;
  static auto Load(Bundle& b, std::string_view n) { return b.LoadAudioClip(n); }
};
template <>
struct BundleAsset<FontAsset> {
  static constexpr AssetType type = AssetType::Font;
  static auto Load(Bundle& b, std::string_view n) { return b.LoadFont(n); }
};

template <class T>
auto Bundle::Load(std::string_view assetName) {
  return BundleAsset<T>::Load(*this, assetName);
}

template <class T>
auto Bundle::LoadAll() {
  std::vector<decltype(Load<T>(""))> all;
  for (const std::string& name : Names(BundleAsset<T>::type))
    if (auto asset = Load<T>(name)) all.push_back(std::move(asset));
  return all;
}

}  // namespace engine
