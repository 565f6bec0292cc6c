/*
 * Opens and caches SDL_ttf fonts per face, index, pixel size and style. FaceFor picks a face for a
 * language, Get looks in the cache, and on a miss BytesOf fetches the face's data from its source.
 * All of it shares one FontState, created on first use. Replacing a source closes that face's
 * fonts and raises the serial, as does a change of language, so a holder of fonts can tell that it
 * must fetch them again.
 */
#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Faces of one collection share its bytes while any of them is open.
Fonts::Source FileSource(std::string path) {
  // The weak pointer sits in a shared cell because copying a std::function copies its lambda: the
  // three CJK entries hold copies of one source and still find each other's bytes. Being weak, it
  // keeps nothing loaded by itself.
  auto shared = std::make_shared<std::weak_ptr<const std::vector<uint8_t>>>();
  return [path, shared]() -> Fonts::Bytes {
    if (Fonts::Bytes bytes = shared->lock()) return bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so tellg() is its size. A failed open gives -1 and, like an
    // empty file, returns null.
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size <= 0) return nullptr;
    auto bytes = std::make_shared<std::vector<uint8_t>>(size_t(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) return nullptr;
    *shared = bytes;
    return bytes;
  };
}

struct OpenFont {
  Fonts::Bytes bytes;  // must outlive the font that reads from it
  TTF_Font* font = nullptr;
};

using FontCache = std::map<std::tuple<std::string, int, int, int>, OpenFont>;

// Fonts are closed before clear() lets go of the bytes they read from.
void CloseFonts(FontCache& fonts) {
  for (auto& [key, open] : fonts)
    if (open.font) TTF_CloseFont(open.font);
  fonts.clear();
}

struct FaceSource {
  Fonts::Source bytes;
  int index = 0;
};

constexpr const char* kLatinFace = "DejaVuSans";
constexpr const char* kJapaneseFace = "NotoSansCJK-JP";
constexpr const char* kKoreanFace = "NotoSansCJK-KR";
constexpr const char* kChineseFace = "NotoSansCJK-SC";  // the game's Chinese texts are Simplified

std::map<std::string, FaceSource> SystemSources() {
  // One collection file serves three faces, told apart by their index.
  const Fonts::Source cjk = FileSource("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  return {{kLatinFace, {FileSource("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 0}},
          {kJapaneseFace, {cjk, 0}},
          {kKoreanFace, {cjk, 1}},
          {kChineseFace, {cjk, 2}}};
}

struct FontState {
  std::map<std::string, FaceSource> sources = SystemSources();
  std::map<std::string, Fonts::Bytes> bytes;
  FontCache fonts;
  std::set<std::string> reported;
  int language = 2;
  uint64_t serial = 1;
  // Runs before the members are destroyed, so the bytes are still there while the fonts close.
  ~FontState() { CloseFonts(fonts); }
};

FontState& State() {
  static FontState state;
  return state;
}

// The face name is only part of the key, so the whole cache is searched for its sizes and styles.
void CloseFace(const std::string& faceName) {
  auto& fonts = State().fonts;
  for (auto it = fonts.begin(); it != fonts.end();) {
    if (std::get<0>(it->first) == faceName) {
      if (it->second.font) TTF_CloseFont(it->second.font);
      it = fonts.erase(it);
    } else {
      ++it;
    }
  }
  State().bytes.erase(faceName);
}

}  // namespace

// Every TTF_Font pointer handed out for this face is invalid afterwards. Clearing the reported
// mark lets a failure of the new source be logged again.
void Fonts::SetSource(const std::string& faceName, Source source, int faceIndex) {
  CloseFace(faceName);
  State().sources[faceName] = {std::move(source), std::max(0, faceIndex)};
  State().reported.erase(faceName);
  ++State().serial;
}

void Fonts::SetLanguage(int language) {
  if (language < 1 || language > 7) {
    Log::Warning("Fonts: unknown language " + std::to_string(language) + ", using English");
    language = 2;
  }
  // Setting the current language again leaves the serial alone, so nothing is fetched anew.
  if (State().language != language) ++State().serial;
  State().language = language;
}

int Fonts::Language() { return State().language; }
uint64_t Fonts::Serial() { return State().serial; }

void Fonts::UseSystemFiles() {
  // Goes through SetSource for each face, which closes its fonts and raises the serial by four in
  // all.
  for (auto& [name, source] : SystemSources()) SetSource(name, std::move(source.bytes), source.index);
}

std::vector<std::string> Fonts::FaceNames() { return {kLatinFace, kJapaneseFace, kKoreanFace, kChineseFace}; }

// 1 is Chinese, 3 Japanese and 4 Korean; the rest use the Latin face. The index is read from the
// current source, so one given to SetSource is followed.
FontFace Fonts::FaceFor(int language) {
  const char* name = language == 1   ? kChineseFace
                     : language == 3 ? kJapaneseFace
                     : language == 4 ? kKoreanFace
                                     : kLatinFace;
  const auto& sources = State().sources;
  auto source = sources.find(name);
  return {name, source == sources.end() ? 0 : source->second.index};
}

TTF_Font* Fonts::Get(const FontFace& face, int pixelSize, FontStyle style) {
  FontState& s = State();
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  pixelSize = std::max(1, pixelSize);
  const auto key = std::make_tuple(face.name, face.index, pixelSize, int(style));
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second.font;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Fonts: cannot start the font library: ") + TTF_GetError());
    return nullptr;
  }
  const Bytes bytes = BytesOf(face.name);
  TTF_Font* font = nullptr;
  if (bytes && !bytes->empty()) {
    // SDL reads this memory in place, which is why the cache entry keeps the bytes beside the
    // font. The 1 in the next call makes SDL_ttf close the stream, also when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, face.index) : nullptr;
  }
  if (!font) {
    // A failure is logged once per face but not cached, so later calls try again.
    if (s.reported.insert(face.name).second)
      Log::Error("Fonts: face '" + face.name + "' (" + std::to_string(face.index) + ") cannot be opened");
    return nullptr;
  }
  // Bit 1 is bold and bit 2 italic, so 3 is both. The style is set on the font itself, hence its
  // place in the key.
  TTF_SetFontStyle(font, (int(style) & 1 ? TTF_STYLE_BOLD : 0) | (int(style) & 2 ? TTF_STYLE_ITALIC : 0));
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  s.fonts[key] = OpenFont{bytes, font};
  return font;
}

Fonts::Bytes Fonts::BytesOf(const std::string& faceName) {
  FontState& s = State();
  // Creates an empty entry on first use. One that stays null asks the source again next time.
  Bytes& bytes = s.bytes[faceName];
  if (!bytes) {
    auto source = s.sources.find(faceName);
    if (source != s.sources.end() && source->second.bytes) bytes = source->second.bytes();
  }
  return bytes;
}

// Sources and language stay, so a later Get() loads and opens afresh.
void Fonts::CloseAll() {
  CloseFonts(State().fonts);
  State().bytes.clear();
}

}  // namespace engine
