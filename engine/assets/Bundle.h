#pragma once
// An opened asset bundle: a zip of assets sorted into one folder per type
// (docs/bundles.md). Opening indexes the entries; loading reads and builds an
// asset on demand and keeps it, so a second load returns the same object.
// A missing or damaged file opens as nullptr with one log line.
// Loads happen on the main thread; opening may run on any thread.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"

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

  // Typed access for callers that take the type as a parameter.
  template <class T>
  std::shared_ptr<T> Load(std::string_view assetName);
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll();

 private:
  struct Entries {
    std::map<std::string, uint64_t, std::less<>> assets;  // asset name -> zip index
    std::map<std::string, uint64_t, std::less<>> pivots;  // sprite name -> sidecar index
  };
  Bundle(std::string name, std::unique_ptr<ZipReader> zip);
  static std::shared_ptr<Bundle> Index(std::string name, std::unique_ptr<ZipReader> zip);
  bool ReadAsset(AssetType type, std::string_view assetName, std::vector<uint8_t>& bytes);
  Vec2Pivot ReadPivot(std::string_view spriteName);
  template <class T, class Make>
  std::shared_ptr<T> Cached(AssetType type, std::string_view assetName, Make make);

  std::string m_name;
  std::unique_ptr<ZipReader> m_zip;
  std::map<AssetType, Entries> m_entries;
  std::map<std::pair<AssetType, std::string>, std::shared_ptr<void>, std::less<>> m_loaded;
};

}  // namespace engine
