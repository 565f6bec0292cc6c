#pragma once
// Font faces by name and the face each language uses (there is no glyph
// fallback, so the face follows the language). The bytes of a face come from
// a settable source: system font files until the assets module points the
// sources at the bundled fonts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
  std::string name;  // "DejaVuSans" or "NotoSansCJK"
  int index = 0;     // face inside a collection: 0 JP, 1 KR, 2 SC, 3 TC
  bool operator==(const FontFace&) const = default;
};

enum class FontStyle { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

class Fonts {
 public:
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
  using Source = std::function<Bytes()>;
  // Replaces the byte source of a face; fonts already opened from it are dropped.
  static void SetSource(const std::string& faceName, Source source);

  // Game language numbers: 1 Chinese, 2 English, 3 Japanese, 4 Korean,
  // 5 Spanish, 6 French, 7 German.
  static void SetLanguage(int language);
  static int Language();
  static uint64_t Serial();  // changes whenever texts must lay out again
  static FontFace FaceFor(int language);

  // An opened font (cached); nullptr and one log line when the face is missing.
  static TTF_Font* Get(const FontFace& face, int pixelSize, FontStyle style = FontStyle::Regular);
  static void CloseAll();
  // The bytes of a face (loaded from its source once), or nullptr.
  static Bytes BytesOf(const std::string& faceName);
};

}  // namespace engine
