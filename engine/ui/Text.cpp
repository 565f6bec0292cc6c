/*
 * Draws a text label through two caches, one for layout and one for textures. Setters just store
 * values; the next call that needs lines goes through Lines, which compares the stored inputs with
 * those of the last layout and runs Rebuild when they differ. Rebuild parses the text, lets LayOut
 * measure and wrap it, and marks the textures stale. Draw then rasterises one texture per run if
 * needed and places the quads in the same run order, so m_lines and m_textures have to stay in
 * step.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Fonts.h"

namespace engine {
namespace {

// The style is a bit mask: bold is 1 and italic is 2, so bold italic gives 3.
FontStyle StyleOf(const TextStyle& s) { return FontStyle((s.bold ? 1 : 0) | (s.italic ? 2 : 0)); }

TTF_Font* FontFor(int size, const TextStyle& style) {
  return Fonts::Get(Fonts::FaceFor(Fonts::Language()), size, StyleOf(style));
}

}  // namespace

const TypeInfo& Text::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<Text>("Text", &Graphic::StaticType())
                                 .Field("m_Text", &Text::m_Text)
                                 .Field("m_FontSize", &Text::m_FontSize)
                                 .Field("m_Alignment", &Text::m_Alignment)
                                 .Field("m_Wrap", &Text::m_Wrap)
                                 .Field("m_RichText", &Text::m_RichText)
                                 .Field("m_LineSpacing", &Text::m_LineSpacing)
                                 .Field("m_BestFit", &Text::m_BestFit)
                                 .Field("m_MinFontSize", &Text::m_MinFontSize)
                                 .Build();
  return t;
}

// OnDestroy may have released the textures already; the list is then empty and this does nothing.
Text::~Text() { ReleaseTextures(); }

// No layout happens here. Lines notices the difference later, so setting the same text again costs
// no rebuild.
void Text::SetText(std::string text) { m_Text = std::move(text); }

// Parses the text afresh on each call. Line breaks count as code points, carriage returns do not.
size_t Text::Length() const { return ParseText(m_Text, m_RichText).size(); }

// Width matters only when wrapping or fitting, and height only when fitting, so resizing any other
// label keeps its layout. Rebuild must record both by the same rule, or the layout would never
// count as current. Alignment and colour are absent because Draw applies them.
bool Text::LayoutIsCurrent() const {
  const Vec2 size = GetNode()->Size();
  const float width = m_Wrap || m_BestFit ? size.x : 0;
  const float height = m_BestFit ? size.y : 0;
  return m_builtText == m_Text && m_builtSize == m_FontSize && m_builtWidth == width && m_builtHeight == height &&
         m_builtWrap == m_Wrap && m_builtRich == m_RichText && m_builtSpacing == m_LineSpacing &&
         m_builtBestFit == m_BestFit && m_builtMinSize == m_MinFontSize && m_builtSerial == Fonts::Serial();
}

void Text::ForceRebuild() { Rebuild(); }

int Text::MinFontSize() const {
  // Integer arithmetic: a font size of 30 with no minimum set gives 180 / 10 = 18.
  const int least = m_MinFontSize > 0 ? m_MinFontSize : m_FontSize * 6 / 10;
  // The inner max keeps the clamp's upper bound at 1 or more, which std::clamp needs when the font
  // size is zero or negative.
  return std::clamp(least, 1, std::max(1, m_FontSize));
}

void Text::Rebuild() {
  const Vec2 rect = GetNode()->Size();
  m_builtText = m_Text;
  m_builtSize = m_FontSize;
  m_builtWidth = m_Wrap || m_BestFit ? rect.x : 0;
  m_builtHeight = m_BestFit ? rect.y : 0;
  m_builtWrap = m_Wrap;
  m_builtRich = m_RichText;
  m_builtSpacing = m_LineSpacing;
  m_builtBestFit = m_BestFit;
  m_builtMinSize = m_MinFontSize;
  m_builtSerial = Fonts::Serial();
  // New lines may have other runs, so the old textures no longer match them by index.
  m_rasterStale = true;
  const std::vector<TextGlyph> glyphs = ParseText(m_Text, m_RichText);
  if (!m_BestFit) {
    LayOut(glyphs, m_FontSize, m_Wrap ? rect.x : 0);
    return;
  }
  // Best fit: the largest size from the set one down to the least at which
  // the text fits the rectangle (wrapped at its width when it wraps); past
  // that, the least size, wrapped even when it does not wrap otherwise.
  for (int size = m_FontSize; size > MinFontSize(); --size) {
    // With size 30 and least size 18, this tries 30 down to 19; size 18 is laid out after the loop
    // without a test.
    LayOut(glyphs, size, m_Wrap ? rect.x : 0);
    if (!Overflows(rect)) return;
  }
  LayOut(glyphs, MinFontSize(), rect.x);
}

void Text::LayOut(const std::vector<TextGlyph>& glyphs, int size, float wrapWidth) {
  m_usedSize = size;
  // Cleared before the font is looked up, so a missing font leaves an empty layout that Draw skips
  // rather than the lines of an earlier one.
  m_lines.clear();
  m_preferredWidth = m_preferredHeight = 0;
  m_lineHeight = 0;
  TTF_Font* regular = FontFor(size, {});
  if (!regular) return;
  m_lineHeight = float(TTF_FontLineSkip(regular)) * m_LineSpacing;
  const TextMeasure measure{
      [size](uint32_t cp, const TextStyle& style) {
        int advance = 0;
        TTF_Font* font = FontFor(size, style);
        if (font && TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
        return float(advance);
      },
      [size](const std::string& run, const TextStyle& style) {
        int w = 0, h = 0;
        TTF_Font* font = FontFor(size, style);
        if (font) TTF_SizeUTF8(font, run.c_str(), &w, &h);
        return float(w);
      }};
  // The preferred width is that of the unwrapped lines.
  std::vector<TextLine> unwrapped = LayoutText(glyphs, 0, measure);
  for (const TextLine& line : unwrapped) m_preferredWidth = std::max(m_preferredWidth, line.width);
  // LayoutText returns one empty line even for no glyphs, so empty text needs its zero height set
  // here.
  m_preferredHeight = glyphs.empty() ? 0 : float(unwrapped.size()) * m_lineHeight;
  // The unwrapped lines are moved from, so both preferred sizes have to be taken before this.
  m_lines = wrapWidth > 0 ? LayoutText(glyphs, wrapWidth, measure) : std::move(unwrapped);
}

int Text::UsedFontSize() {
  Lines();
  return m_usedSize;
}

bool Text::Overflows() {
  Lines();
  return Overflows(GetNode()->Size());
}

// Judges m_lines as they stand, which lets Rebuild test each trial size.
bool Text::Overflows(Vec2 rect) const {
  float widest = 0;
  for (const TextLine& line : m_lines) widest = std::max(widest, line.width);
  // Half a unit of slack for rounding in the font's metrics.
  return widest > rect.x + 0.5f || float(m_lines.size()) * m_lineHeight > rect.y + 0.5f;
}

const std::vector<TextLine>& Text::Lines() {
  if (!LayoutIsCurrent()) Rebuild();
  return m_lines;
}

float Text::PreferredWidth() {
  Lines();
  return m_preferredWidth;
}

float Text::PreferredHeight() {
  Lines();
  return m_preferredHeight;
}

void Text::ReleaseTextures() {
  for (SDL_Texture* texture : m_textures) Renderer::DestroyTexture(texture, m_rasterGeneration);
  m_textures.clear();
}

void Text::Rasterise(Renderer& renderer, float scale) {
  // Must come before m_rasterGeneration changes, because the old textures are released with the
  // generation they were uploaded under.
  ReleaseTextures();
  m_rasterScale = scale;
  m_rasterGeneration = renderer.Generation();
  m_rasterStale = false;
  // Size 30 at scale 1.25 is 37.5, which rounds to 38 pixels.
  const int pixelSize = std::max(1, int(std::lround(float(m_usedSize) * scale)));
  // White glyphs take any tint in Draw, so a change of m_Color needs no new textures.
  const SDL_Color white{255, 255, 255, 255};
  for (const TextLine& line : m_lines) {
    for (const TextRun& run : line.runs) {
      TTF_Font* font = FontFor(pixelSize, run.style);
      SDL_Surface* surface =
          font && !run.text.empty() ? TTF_RenderUTF8_Blended(font, run.text.c_str(), white) : nullptr;
      // A run without a surface still gets a null entry, which keeps the indices aligned with the
      // runs.
      m_textures.push_back(surface ? renderer.Upload(surface) : nullptr);
      SDL_FreeSurface(surface);
    }
  }
}

void Text::Draw(Renderer& renderer) {
  if (m_Color.a <= 0 || m_Text.empty()) return;
  Lines();
  if (m_lines.empty()) return;
  // Rasterise at the view's pixel density (in quarter steps), not the node's
  // scale, so scale tweens never rebuild the textures.
  const float viewScale = std::sqrt(std::abs(renderer.View().Determinant()));
  // A view scale of 1.3 becomes 5 / 4 = 1.25; 0.1 rounds to 0 and is raised to 0.25.
  const float scale = std::max(0.25f, std::round(viewScale * 4) / 4);
  if (m_rasterStale || scale != m_rasterScale || m_rasterGeneration != renderer.Generation())
    Rasterise(renderer, scale);

  const Node* node = GetNode();
  const Vec2 min = node->RectMin(), size = node->Size();
  // Relies on the enum's order, three columns per row: MiddleRight is 5, so column 2 and row 1.
  const int column = int(m_Alignment) % 3, row = int(m_Alignment) / 3;
  const float blockHeight = float(m_lines.size()) * m_lineHeight;
  // The y axis points up. With height 100, a block of 40 and the middle row, the text starts 60 *
  // 1 * 0.5 = 30 below the top edge.
  const float top = min.y + size.y - (size.y - blockHeight) * float(row) * 0.5f;
  const Affine2 transform = node->LocalToWorld2D();
  size_t textureIndex = 0;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const TextLine& line = m_lines[i];
    const float left = min.x + (size.x - line.width) * float(column) * 0.5f;
    const float lineTop = top - float(i) * m_lineHeight;
    for (const TextRun& run : line.runs) {
      SDL_Texture* texture = textureIndex < m_textures.size() ? m_textures[textureIndex] : nullptr;
      // Advances before the null check, so a skipped run does not shift the textures of later
      // ones.
      ++textureIndex;
      if (!texture) continue;
      int w = 0, h = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
      Color tint = run.style.hasColor ? run.style.color : Color{1, 1, 1, 1};
      tint = {tint.r * m_Color.r, tint.g * m_Color.g, tint.b * m_Color.b, tint.a * m_Color.a};
      // Dividing by the raster scale turns pixels back into layout units. The quad's width comes
      // from the layout instead, so neighbouring runs meet exactly.
      const float runHeight = float(h) / m_rasterScale;
      renderer.DrawQuad(texture, transform, {left + run.x, lineTop - runHeight}, {left + run.x + run.width, lineTop},
                        {0, 0}, {1, 1}, tint);
    }
  }
}

}  // namespace engine
