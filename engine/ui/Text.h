#pragma once
// A text label drawn with the face of the current language. Lines are laid
// out and rasterised once per change and kept as textures, so a steady label
// costs only its quads each frame.
#include <string>
#include <vector>

#include "engine/core/Tweenable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

struct SDL_Texture;

namespace engine {

// Where the block of lines sits in the rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic, public TextTarget {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }
  ~Text() override;

  const std::string& GetText() const override { return m_Text; }
  void SetText(std::string text) override;
  int FontSize() const { return m_FontSize; }
  void SetFontSize(int size) { m_FontSize = size; }
  TextAlignment Alignment() const { return m_Alignment; }
  void SetAlignment(TextAlignment alignment) { m_Alignment = alignment; }
  void SetWrap(bool wrap) { m_Wrap = wrap; }
  // Best fit: the text shrinks from its font size down to the least size
  // (m_MinFontSize, or 60 % of the size when 0) until it fits the rectangle,
  // then wraps at that size.
  void SetBestFit(bool bestFit, int minFontSize = 0) {
    m_BestFit = bestFit;
    m_MinFontSize = minFontSize;
  }
  // The size the text is laid out at (below the font size only in best fit).
  int UsedFontSize();
  // Whether the laid-out lines run past the rectangle's width or height.
  bool Overflows();
  void SetRichText(bool rich) { m_RichText = rich; }

  // Number of code points of the visible text (markup excluded).
  size_t Length() const;

  // Lays the text out again now (normally done before drawing when it changed).
  void ForceRebuild();
  // Width of the widest line without wrapping; height of the text laid out at that width.
  float PreferredWidth();
  float PreferredHeight();
  const std::vector<TextLine>& Lines();

  void Draw(Renderer& renderer) override;
  void OnDestroy() override { ReleaseTextures(); }

 private:
  bool LayoutIsCurrent() const;
  void Rebuild();
  void LayOut(const std::vector<TextGlyph>& glyphs, int size, float wrapWidth);
  int MinFontSize() const;
  bool Overflows(Vec2 rect) const;  // of the current lines
  void ReleaseTextures();
  void Rasterise(Renderer& renderer, float scale);

  std::string m_Text;
  int m_FontSize = 30;
  TextAlignment m_Alignment = TextAlignment::UpperLeft;
  bool m_Wrap = true;
  bool m_RichText = true;
  float m_LineSpacing = 1;
  bool m_BestFit = false;
  int m_MinFontSize = 0;

  // Layout cache, keyed by everything that changes it.
  std::vector<TextLine> m_lines;
  float m_lineHeight = 0, m_preferredWidth = 0, m_preferredHeight = 0;
  std::string m_builtText;
  int m_builtSize = -1, m_usedSize = 0, m_builtMinSize = 0;
  float m_builtWidth = -1, m_builtHeight = -1;
  bool m_builtWrap = false, m_builtRich = false, m_builtBestFit = false;
  float m_builtSpacing = 0;
  uint64_t m_builtSerial = 0;
  // Raster cache: one texture per run, at the scale it was drawn.
  std::vector<SDL_Texture*> m_textures;
  float m_rasterScale = 0;
  uint64_t m_rasterGeneration = 0;
  bool m_rasterStale = true;
};

}  // namespace engine
