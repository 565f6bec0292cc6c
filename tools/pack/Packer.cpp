/*
 * Packs a content folder into bundle files and a manifest. Pack scans, reads and lints everything
 * first, and stops before writing if there was an error. BundleBuilder then makes the entries,
 * taking sprites, sounds and cut-down fonts from the product cache where their inputs are
 * unchanged, and BundleState lets bundles with the same digest as last time be skipped. The
 * manifest is computed from the bundle files read back from disk, so it comes last. Failures
 * gather in the shared Diagnostics, and Pack succeeds only if that stays empty.
 */
#include "tools/pack/Packer.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundlePaths.h"
#include "engine/assets/Sha256.h"
#include "tools/pack/BundleWriter.h"
#include "tools/pack/CastSheet.h"
#include "tools/pack/ContactSheet.h"
#include "tools/pack/ContentScan.h"
#include "tools/pack/FileIo.h"
#include "tools/pack/FontSource.h"
#include "tools/pack/FontSubset.h"
#include "tools/pack/Lint.h"
#include "tools/pack/LintPoses.h"
#include "tools/pack/ProductCache.h"
#include "tools/pack/art/CharacterKit.h"
#include "tools/pack/art/SpriteRaster.h"
#include "tools/pack/sound/SoundSynth.h"

namespace pack {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string EntryName(engine::AssetType type, const std::string& name, std::string_view extension) {
  return std::string(engine::AssetFolder(type)) + name + std::string(extension);
}

struct ReadContent {
  ContentFiles files;
  std::map<std::string, Table> tables;
  std::vector<TemplateSource> templates;
  std::vector<std::string> templateTexts;  // parallel to templates
};

void ReadTemplates(ReadContent& content, Diagnostics& diagnostics) {
  for (const auto& t : content.files.templates) {
    std::string text, error;
    TemplateSource source{t.name, t.file, {}};
    if (!ReadTextFile(t.file, text)) {
      diagnostics.Error(t.file, 0, "cannot be read");
    } else if (!ParseJsonDoc(text, source.root, error)) {
      diagnostics.Error(t.file, 0, "is not JSON: " + error);
    } else {
      // Both lists are filled together, and only for a template that parsed, since BundleBuilder
      // pairs them by index. The text as read is what gets packed; the parsed tree serves the
      // linter.
      content.templates.push_back(std::move(source));
      content.templateTexts.push_back(std::move(text));
    }
  }
}

void Lint(const ReadContent& content, const TypeCatalog& catalog, Diagnostics& diagnostics) {
  // Holds only pointers to the tables and the catalog, so it must not outlive them. A table that
  // is absent leaves its pointer null.
  ContentIndex index;
  for (const auto& s : content.files.sprites) index.sprites.insert(s.name);
  for (const auto& s : content.files.sounds) index.sounds.insert(s.name);
  // The names come from the scan, not from what was read, so a template that failed to parse still
  // counts as existing and brings no second error where it is used.
  for (const auto& t : content.files.templates) index.templates.insert(t.name);
  if (auto it = content.tables.find("Language"); it != content.tables.end()) index.language = &it->second;
  if (auto it = content.tables.find("Items"); it != content.tables.end()) index.items = &it->second;
  index.catalog = &catalog;
  LintTables(index, diagnostics);
  for (const auto& t : content.templates) LintTemplate(t, index, diagnostics);
  for (const auto& p : content.files.pivots)
    if (!index.sprites.contains(p.name)) diagnostics.Error(p.file, 0, "pivot for missing sprite \"" + p.name + "\"");
}

// Digest of the skipped part files: a sprite may draw any of them.
std::string PartsDigest(const ContentFiles& files) {
  engine::Sha256 hash;
  for (const auto& part : files.parts) {
    Bytes bytes;
    ReadBinaryFile(part, bytes);
    // The name goes in as well as the bytes, so renaming a part changes the digest; the zero byte
    // marks where the name ends.
    const std::string name = part.string() + '\0';
    hash.Add(ToBytes(name));
    hash.Add(bytes);
  }
  return engine::Sha256::Hex(hash.Finish());
}

// What a composed picture draws besides its own file: every file its layers
// name, and theirs in turn, so that a change to an included picture re-makes
// the pictures that include it. A missing file counts as empty (the maker
// reports it); the depth bound stops a file that includes itself.
void AddIncludedFiles(const fs::path& file, engine::Sha256& hash, int depth = 0) {
  const std::string extension = file.extension().string();
  // The picture itself is depth 0. Files at depth 8 are still looked into; what they name is
  // hashed but not followed.
  if (depth > 8 || extension != ".json") return;
  Bytes bytes;
  if (!ReadBinaryFile(file, bytes)) return;
  // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
  // is no object, and the next line returns.
  const auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) return;
  for (const auto& layer : j["layers"]) {
    if (!layer.is_object() || !layer.contains("file") || !layer["file"].is_string()) continue;
    // A layer's file is relative to the picture that lists it, so nested pictures resolve from
    // their own folder.
    const fs::path included = file.parent_path() / layer["file"].get<std::string>();
    Bytes content;
    ReadBinaryFile(included, content);
    // Normalised, so that "a/../b.png" and "b.png" are hashed alike.
    hash.Add(ToBytes(included.lexically_normal().string() + '\0'));
    hash.Add(content);
    AddIncludedFiles(included, hash, depth + 1);
  }
}

std::string IncludedFilesDigest(const fs::path& file) {
  engine::Sha256 hash;
  AddIncludedFiles(file, hash);
  return engine::Sha256::Hex(hash.Finish());
}

// Checks the shape only: "pivot" must be a list of exactly two numbers, of whatever size. Other
// members are let through.
bool ValidPivot(const Bytes& bytes) {
  const auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!j.is_object() || !j.contains("pivot")) return false;
  const auto& p = j["pivot"];
  return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
}

class BundleBuilder {
 public:
  BundleBuilder(const ReadContent& content, ProductCache& cache, Diagnostics& diagnostics)
      : m_content(content), m_cache(cache), m_diagnostics(diagnostics) {}

  std::map<std::string, std::vector<BundleEntry>> Build() {
    std::map<std::string, std::vector<BundleEntry>> bundles;
    // The subscript creates an empty list for each name, so a bundle without content is still
    // written and ManifestJson finds its file.
    for (const char* name : kBundleNames) bundles[name];
    for (const auto& [name, table] : m_content.tables)
      bundles["gamedatas"].push_back({EntryName(engine::AssetType::Text, TableAssetName(name), ".json"),
                                      ToBytes(engine::FormatDataTable(table.rows))});
    for (size_t i = 0; i < m_content.templates.size(); ++i)
      bundles["prefabs"].push_back({EntryName(engine::AssetType::Template, m_content.templates[i].name, ".json"),
                                    ToBytes(m_content.templateTexts[i])});
    // The extra part of a sprite's key covers what its picture may draw on besides its own file:
    // the part files, the included pictures and, for a pose, the kit version. As all part files
    // share one digest, a change to one of them re-makes every sprite.
    const std::string parts = PartsDigest(m_content.files);
    const std::string poseVersion = parts + '\0' + "kit " + std::to_string(kCharacterKitVersion);
    for (const auto& s : m_content.files.sprites)
      Product(IsPoseFile(s.file) ? "pose" : "sprite", s,
              (IsPoseFile(s.file) ? poseVersion : parts) + '\0' + IncludedFilesDigest(s.file), RasteriseSprite,
              bundles["textures"], EntryName(engine::AssetType::Sprite, s.name, ".png"));
    for (const auto& p : m_content.files.pivots) AddPivot(p, bundles["textures"]);
    for (const auto& s : m_content.files.sounds) {
      const char* extension = s.file.extension() == ".wav" ? ".wav" : ".ogg";  // recipes are encoded as Ogg
      Product("sound", s, "", SynthesiseSound, bundles["sounds"],
              EntryName(engine::AssetType::AudioClip, s.name, extension));
    }
    for (const auto& f : m_content.files.fonts) AddFont(f, bundles["others"]);
    return bundles;
  }

 private:
  using Maker = bool (*)(const fs::path&, Bytes&, std::string&);

  // Adds one made file to a bundle, or reports why it could not be made. The key covers the kind,
  // the source's bytes, its path and extra. Whatever else a maker reads has to be in extra, or a
  // stale product would be taken from the cache.
  void Product(std::string_view kind, const ContentFile& source, const std::string& extra, Maker make,
               std::vector<BundleEntry>& bundle, std::string entryName) {
    Bytes input, product;
    if (!ReadBinaryFile(source.file, input)) return m_diagnostics.Error(source.file, 0, "cannot be read");
    std::string error;
    const std::string key = m_cache.Key(kind, input, source.file.string() + '\0' + extra);
    if (!m_cache.Get(key, product, error, [&](Bytes& out, std::string& why) { return make(source.file, out, why); })) {
      // The makers name the file themselves; the diagnostic already does.
      const std::string prefix = source.file.string() + ": ";
      if (error.starts_with(prefix)) error.erase(0, prefix.size());
      return m_diagnostics.Error(source.file, 0, error);
    }
    bundle.push_back({std::move(entryName), std::move(product)});
  }

  void AddPivot(const ContentFile& pivot, std::vector<BundleEntry>& bundle) {
    Bytes bytes;
    if (!ReadBinaryFile(pivot.file, bytes) || !ValidPivot(bytes))
      return m_diagnostics.Error(pivot.file, 0, "is not {\"pivot\":[x,y]}");
    bundle.push_back({std::string(engine::AssetFolder(engine::AssetType::Sprite)) + pivot.name +
                          std::string(engine::kPivotSidecarExtension),
                      std::move(bytes)});
  }

  // A font is a font file in the content, or a .font.json naming one, shipped
  // whole or cut down to the characters of the texts.
  void AddFont(const ContentFile& font, std::vector<BundleEntry>& bundle) {
    FontSource source;
    std::string error;
    if (!ReadFontSource(font.file, source, error)) return m_diagnostics.Error(font.file, 0, error);
    const std::string cannotRead = "font file " + source.file.string() + " cannot be read";
    if (!source.subsetToTexts) {
      Bytes bytes;
      if (!ReadBinaryFile(source.file, bytes) || bytes.empty()) return m_diagnostics.Error(font.file, 0, cannotRead);
      const std::string extension = source.file.extension().string();
      return bundle.push_back({EntryName(engine::AssetType::Font, font.name, extension), std::move(bytes)});
    }
    // Keyed by the file's stamp rather than its bytes: a collection is tens of
    // megabytes, and a re-pack with no change should not read it at all.
    const std::string stamp = FileStamp(source.file);
    if (stamp.empty()) return m_diagnostics.Error(font.file, 0, cannotRead);
    const std::vector<uint32_t>& characters = Characters();
    const Bytes characterBytes(reinterpret_cast<const uint8_t*>(characters.data()),
                               reinterpret_cast<const uint8_t*>(characters.data() + characters.size()));
    // The characters enter the key as their bytes in memory, so a text edit gives a new key only
    // if it changes the list of characters to keep. The face index is there because one file may
    // hold several faces.
    const std::string key = m_cache.Key("font", characterBytes, stamp + '\0' + std::to_string(source.faceIndex));
    Bytes subset;
    const auto make = [&](Bytes& out, std::string& why) {
      return SubsetFace(source.file, source.faceIndex, characters, out, why);
    };
    if (!m_cache.Get(key, subset, error, make))
      return m_diagnostics.Error(font.file, 0, "font file " + source.file.string() + " " + error);
    // The extension comes from the font that was made, not from the source file's name, and is
    // read before subset is moved away.
    const std::string extension = FontFileExtension(subset);
    bundle.push_back({EntryName(engine::AssetType::Font, font.name, extension), std::move(subset)});
  }

  // Joins path, size and time of last change into one text. An empty result stands for a file that
  // is missing or has no bytes, which AddFont reports as unreadable.
  static std::string FileStamp(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0) return "";
    const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
    return file.string() + ':' + std::to_string(size) + ':' + std::to_string(time);
  }

  // Worked out on first use and kept, so content without a cut-down font does not pay for it and
  // several such fonts share one list. An empty list marks it as not yet worked out.
  const std::vector<uint32_t>& Characters() {
    if (m_characters.empty()) {
      auto language = m_content.tables.find("Language");
      m_characters = CharactersToKeep(language == m_content.tables.end() ? nullptr : &language->second);
    }
    return m_characters;
  }

  const ReadContent& m_content;
  ProductCache& m_cache;
  Diagnostics& m_diagnostics;
  std::vector<uint32_t> m_characters;
};

// Bundle digests of the last run, so unchanged bundles are left alone.
class BundleState {
 public:
  // A missing or damaged state file leaves the map empty, so that every bundle counts as changed
  // and is written anew.
  explicit BundleState(fs::path file) : m_file(std::move(file)) {
    std::string text;
    if (!ReadTextFile(m_file, text)) return;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it->is_string()) m_digests[it.key()] = it->get<std::string>();
  }
  bool Same(const std::string& name, const std::string& digest) const {
    auto it = m_digests.find(name);
    return it != m_digests.end() && it->second == digest;
  }
  void Set(const std::string& name, std::string digest) { m_digests[name] = std::move(digest); }
  void Save() const {
    const std::string text = nlohmann::json(m_digests).dump(1);
    WriteFileAtomically(m_file, text.data(), text.size());
  }

 private:
  fs::path m_file;
  std::map<std::string, std::string> m_digests;
};

// Skipping needs both a matching digest and the file still in place, so a deleted bundle is
// written again. The digest is taken before the entries are moved into WriteBundle and recorded
// only after the write succeeded, so content that failed to be written does not pass for written.
bool WriteIfChanged(const fs::path& file, const std::string& name, std::vector<BundleEntry> entries, BundleState& state,
                    PackReport& report, Diagnostics& diagnostics) {
  const std::string digest = DigestEntries(entries);
  std::error_code ec;
  if (state.Same(name, digest) && fs::is_regular_file(file, ec)) {
    report.unchanged.push_back(file.filename().string());
    return true;
  }
  std::string error;
  if (!WriteBundle(file, std::move(entries), error)) {
    diagnostics.Error(file, 0, error);
    return false;
  }
  state.Set(name, digest);
  report.written.push_back(file.filename().string());
  return true;
}

// A bundle that cannot be read back still gets an entry, but the error reported for it keeps Pack
// from writing the manifest.
std::string ManifestJson(const fs::path& out, Diagnostics& diagnostics) {
  engine::BundleManifest manifest;
  for (const char* name : kBundleNames) {
    const std::string file = std::string(name) + std::string(engine::kBundleExtension);
    Bytes bytes;
    if (!ReadBinaryFile(out / file, bytes)) diagnostics.Error(out / file, 0, "cannot be read back");
    manifest.entries.push_back({name, file, bytes.size(), engine::Sha256::Hex(bytes)});
  }
  return manifest.Serialise();
}

}  // namespace

bool Pack(const PackOptions& options, const TypeCatalog& catalog, PackReport& report, Diagnostics& diagnostics) {
  ReadContent content;
  content.files = ScanContent(options.content, diagnostics);
  for (const auto& [name, files] : content.files.tables)
    content.tables.emplace(name, MergeTable(name, files, diagnostics));
  ReadTemplates(content, diagnostics);
  Lint(content, catalog, diagnostics);
  LintPoses(options.content, content.files, diagnostics);
  // Nothing has been written so far, so broken content leaves the bundles of the last run as they
  // were.
  if (!diagnostics.Empty()) return false;

  std::error_code ec;
  fs::create_directories(options.out, ec);
  const fs::path cacheFolder = options.out / ".pack-cache";
  ProductCache cache(cacheFolder / "products", MakerVersions());
  auto bundles = BundleBuilder(content, cache, diagnostics).Build();
  report.productsMade = cache.Misses();
  report.productsCached = cache.Hits();
  // Makers report their failures while the bundles are built; returning here means that no bundle
  // is written with an entry missing.
  if (!diagnostics.Empty()) return false;
  cache.Prune();

  if (!options.contactSheet.empty()) {
    // The cast first, then every character picture, then the other pictures.
    std::string error;
    // Must live as long as sprites below, which holds pointers into it and into the bundles. For
    // the same reason the sheet is drawn before the entries are moved out further down.
    std::vector<LabelledPicture> cast;
    if (!DrawCastLineUp(options.content, cast, error)) diagnostics.Error(options.contactSheet, 0, error);
    std::set<std::string> poses;
    for (const auto& s : content.files.sprites)
      if (IsPoseFile(s.file)) poses.insert(EntryName(engine::AssetType::Sprite, s.name, ".png"));
    std::vector<std::pair<std::string, const Bytes*>> sprites;
    for (const auto& [label, png] : cast) sprites.emplace_back(label, &png);
    for (const auto& e : bundles["textures"])
      if (poses.contains(e.name)) sprites.emplace_back(e.name, &e.bytes);
    // The .png test leaves out the pivot sidecars, which lie in the same bundle.
    for (const auto& e : bundles["textures"])
      if (e.name.ends_with(".png") && !poses.contains(e.name)) sprites.emplace_back(e.name, &e.bytes);
    if (!WriteContactSheet(options.contactSheet, sprites, error)) diagnostics.Error(options.contactSheet, 0, error);
  }

  BundleState state(cacheFolder / "bundles.json");
  for (auto& [name, entries] : bundles)
    WriteIfChanged(options.out / (name + std::string(engine::kBundleExtension)), name, std::move(entries), state,
                   report, diagnostics);
  const std::string manifest = ManifestJson(options.out, diagnostics);
  // Any error so far, even one from the contact sheet, keeps the manifest from being written.
  if (diagnostics.Empty())
    WriteIfChanged(options.out / std::string(engine::kBundlePlatform), "manifest",
                   {{engine::BundleManifest::kEntryName, ToBytes(manifest)}}, state, report, diagnostics);
  // Saved even after an error, so that bundles already written need not be written again next
  // time.
  state.Save();
  return diagnostics.Empty();
}

}  // namespace pack
