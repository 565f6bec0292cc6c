#pragma once
// Font faces by name and the face each language uses (there is no glyph
// fallback, so the face follows the language). The bytes of a face come from
// a settable source: system font files (a face of a collection) until the
// game points the sources at the bundled fonts, each a single face.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
  std::string name;  // "DejaVuSans", "NotoSansCJK-JP", "NotoSansCJK-KR", "NotoSansCJK-SC"
  int index = 0;     // the face inside the file its source gives
  bool operator==(const FontFace&) const = default;
};

enum class FontStyle { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

class Fonts {
 public:
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
  using Source = std::function<Bytes()>;
  // Replaces the byte source of a face, whose bytes hold it as face
  // `faceIndex` of a collection; fonts already opened from it are dropped.
  static void SetSource(const std::string& faceName, Source source, int faceIndex = 0);
  // Points every face back at its system font file.
  static void UseSystemFiles();
  // The names of the faces the languages use.
  static std::vector<std::string> FaceNames();

  // Game language numbers: 1 Chinese, 2 English, 3 Japanese, 4 Korean,
  // 5 Spanish, 6 French, 7 German.
  static void SetLanguage(int language);
  static int Language();
  static uint64_t Serial();  // changes whenever texts must lay out again
  // The face of a language, with its index in the file its source gives now.
  static FontFace FaceFor(int language);

  // An opened font (cached); nullptr and one log line when the face is missing.
  static TTF_Font* Get(const FontFace& face, int pixelSize, FontStyle style = FontStyle::Regular);
  static void CloseAll();
  // The bytes of a face (loaded from its source once), or nullptr.
  static Bytes BytesOf(const std::string& faceName);
};

}  // namespace engine
