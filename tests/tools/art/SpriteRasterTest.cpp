/*
 * Checks the sprite rasteriser by looking at the pictures it makes. Sources are written to a
 * scratch folder, rasterised to PNG bytes, decoded again through cairo and probed at chosen
 * pixels, or scanned whole where the shape comes from the emoji font. The expected values are
 * therefore geometry and colour, not stored reference images. Bytes are compared for repeated runs
 * and for PNG input that must pass through unchanged. The last test feeds broken sources and
 * checks that each failure empties the output and names the file and the fault.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/tools/art/ArtTestFiles.h"
#include "tools/pack/art/SpriteRaster.h"

namespace pack {
namespace {

using test::ScratchFolder;

struct Pixel {
  int r, g, b, a;
};

// Decodes PNG bytes through cairo and reads unpremultiplied pixels.
class DecodedPng {
 public:
  // Cairo reads the whole picture during this call, so the reader may live on the stack and the
  // PNG bytes may be a temporary, as in DecodedPng decoded(Rasterise(source)).
  explicit DecodedPng(const std::vector<uint8_t>& png) {
    Reader reader{png, 0};
    m_surface.reset(cairo_image_surface_create_from_png_stream(&Read, &reader));
  }
  // When decoding fails cairo returns an error surface rather than null, so the status has to be
  // asked for. Check it before reading pixels, as an error surface has no pixel data.
  bool Valid() const { return cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(m_surface.get()); }
  int Height() const { return cairo_image_surface_get_height(m_surface.get()); }
  // The coordinates are not checked: x and y must lie inside the picture. Rows are found by the
  // stride, which is in bytes and may exceed width * 4.
  Pixel At(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(m_surface.get()) + y * cairo_image_surface_get_stride(m_surface.get());
    // A pixel is one native-endian 32-bit word with alpha in the top byte, then red, green and
    // blue, so shifts work whatever the byte order.
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    const int a = p >> 24 & 0xff;
    // Cairo stores colour multiplied by alpha; this divides it out again. A stored 128 at alpha
    // 128 gives 128 * 255 / 128 = 255. Alpha 0 holds no colour and would divide by zero, so it
    // gives 0. The division rounds down, which is one reason the tests compare colours with a
    // tolerance.
    auto un = [a](uint32_t c) { return a ? int((c & 0xff) * 255 / a) : 0; };
    return {un(p >> 16), un(p >> 8), un(p), a};
  }

 private:
  struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t offset;
  };
  // Cairo expects exactly the length it asks for, so a short remainder is an error here, not a
  // partial read.
  static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->offset + length > reader->bytes.size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reader->bytes.begin() + long(reader->offset), length, data);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
  }
  struct Release {
    // Gives unique_ptr cairo's own way to drop the surface; a plain delete would be wrong for it.
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  std::unique_ptr<cairo_surface_t, Release> m_surface;
};

std::vector<uint8_t> Rasterise(const std::filesystem::path& source) {
  std::vector<uint8_t> png;
  std::string error;
  // A failure is recorded but does not stop the caller, which may get back empty bytes; a success
  // must also leave the error text empty.
  EXPECT_TRUE(RasteriseSprite(source, png, error)) << error;
  EXPECT_TRUE(error.empty());
  return png;
}

// A left half painted red; shows where mirroring, placement and fills put things.
const char* kHalfRed = "<rect x='0' y='0' width='50' height='100' fill='#ff0000'/>";

TEST(SpriteRaster, SpriteSourceGivesTheSameRgbaPngOfTheCanvasSizeEveryTime) {
  ScratchFolder folder;
  const auto source = folder.Write("mix.sprite.json", R"({"size": [160, 120], "layers": [
      {"svg": "<circle cx='80' cy='60' r='50' fill='#4aa8e8' stroke='#2b2d42' stroke-width='6'/>"},
      {"emoji": "🍎", "height": 80, "rotate": 15, "mirror": true, "opacity": 0.9}]})");
  const std::vector<uint8_t> first = Rasterise(source), second = Rasterise(source);
  // Without this, two empty results would compare equal and the next check would prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  DecodedPng decoded(first);
  ASSERT_TRUE(decoded.Valid());
  EXPECT_EQ(decoded.Width(), 160);
  EXPECT_EQ(decoded.Height(), 120);
  // The circle with its stroke reaches 53 pixels from (80, 60), while this corner is 100 away.
  EXPECT_EQ(decoded.At(0, 0).a, 0) << "outside the shapes the canvas stays transparent";
}

TEST(SpriteRaster, EmojiLayerIsDrawnInColour) {
  ScratchFolder folder;
  const auto source =
      folder.Write("apple.sprite.json", R"({"size": [128, 128], "layers": [{"emoji": "🍎", "height": 120}]})");
  DecodedPng decoded(Rasterise(source));
  ASSERT_TRUE(decoded.Valid());
  int red = 0, opaque = 0;
  for (int y = 0; y < decoded.Height(); ++y) {
    for (int x = 0; x < decoded.Width(); ++x) {
      const Pixel p = decoded.At(x, y);
      opaque += p.a > 200;
      // Faint edge pixels are left out by the alpha limit, so the blend at the outline does not
      // blur the count. A grey or black drawing has equal channels and cannot pass both r > 180
      // and g < 90.
      red += p.a > 200 && p.r > 180 && p.g < 90 && p.b < 90;
    }
  }
  // A quarter of the canvas is 4096 pixels.
  EXPECT_GT(opaque, 128 * 128 / 4) << "the apple covers a good part of the canvas";
  EXPECT_GT(red, opaque / 3) << "and most of it is red, not a grey outline";
}

TEST(SpriteRaster, EmojiSequencesBecomeOnePicture) {
  ScratchFolder folder;
  // Woman + skin tone + joiner + fire engine: one shaped glyph of the font's own width.
  const auto joined =
      folder.Write("joined.sprite.json", R"({"size": [400, 140], "layers": [{"emoji": "👩🏽‍🚒"}]})");
  // The same two figures without skin tone or joiner, which must stay separate. The canvas is 400
  // wide to leave room for both side by side.
  const auto pair = folder.Write("p.sprite.json", R"({"size": [400, 140], "layers": [{"emoji": "👩🚒"}]})");
  auto coveredWidth = [](const std::vector<uint8_t>& png) {
    DecodedPng decoded(png);
    // Starts with the edges crossed over, so the first covered pixel sets both. A blank 400-pixel
    // canvas gives -1 - 400 = -401, which fails the width check below instead of passing by
    // accident.
    int left = decoded.Width(), right = -1;
    for (int y = 0; y < decoded.Height(); ++y)
      for (int x = 0; x < decoded.Width(); ++x)
        if (decoded.At(x, y).a > 0) left = std::min(left, x), right = std::max(right, x);
    return right - left;
  };
  const int single = coveredWidth(Rasterise(joined)), twoGlyphs = coveredWidth(Rasterise(pair));
  EXPECT_GT(single, 60);
  // Compared with the joined glyph rather than a fixed number, so the check does not depend on the
  // font's exact widths: a single width of 100 asks for more than 150.
  EXPECT_GT(twoGlyphs, single * 3 / 2) << "two separate emoji lie side by side";
}

TEST(SpriteRaster, LayersArePlacedScaledMirroredAndFilled) {
  ScratchFolder folder;
  // Written next to the recipe because the layers name it by its bare file name.
  folder.Write("half.svg",
               std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") + kHalfRed + "</svg>");
  // 'at' gives the centre of a layer: the 100-pixel picture at x = 50 covers 0 to 100, the next
  // one 100 to 200. The last has width 50 and keeps its proportions, so it covers x 325 to 375 and
  // y 25 to 75. Its painted half therefore contains (340, 50), while (340, 20) lies above it.
  const auto source = folder.Write("placed.sprite.json", R"({"size": [400, 100], "layers": [
      {"file": "half.svg", "at": [50, 50]},
      {"file": "half.svg", "at": [150, 50], "mirror": true},
      {"file": "half.svg", "at": [250, 50], "fill": "#0000ff"},
      {"file": "half.svg", "at": [350, 50], "width": 50, "tint": "#00000080"}]})");
  DecodedPng decoded(Rasterise(source));
  ASSERT_TRUE(decoded.Valid());
  struct Case {
    int x, y, r, b, a;
  } cases[] = {
      {25, 50, 255, 0, 255},  {75, 50, 0, 0, 0},       // as drawn: red left half
      {125, 50, 0, 0, 0},     {175, 50, 255, 0, 255},  // mirrored: red right half
      {225, 50, 0, 255, 255},                          // filled blue, same shape
      {340, 50, 0, 0, 128},   {340, 20, 0, 0, 0},      // half size, tinted black at half opacity
  };
  for (const Case& c : cases) {
    const Pixel p = decoded.At(c.x, c.y);
    // Alpha must match exactly, including the 128 that comes from 0x80 in the tint. Colour gets a
    // tolerance of 2 for the rounding when alpha is multiplied in and divided out.
    EXPECT_EQ(p.a, c.a) << "at " << c.x << "," << c.y;
    if (c.a) {
      EXPECT_NEAR(p.r, c.r, 2) << "at " << c.x << "," << c.y;
      EXPECT_NEAR(p.b, c.b, 2) << "at " << c.x << "," << c.y;
    }
  }
}

TEST(SpriteRaster, SvgFilesArePaintedAtTheirSizeAndPngFilesPassThrough) {
  ScratchFolder folder;
  // The size comes from the viewBox, as no width or height is given. A file without any of them is
  // refused in the test of broken sources.
  const auto svg = folder.Write("box.svg",
                                "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 20'><rect width='30' "
                                "height='20' fill='#5cc06b'/></svg>");
  const std::vector<uint8_t> png = Rasterise(svg);
  DecodedPng decoded(png);
  ASSERT_TRUE(decoded.Valid());
  EXPECT_EQ(decoded.Width(), 30);
  EXPECT_EQ(decoded.Height(), 20);
  EXPECT_EQ(decoded.At(15, 10).g, 0xc0);

  const auto copy = folder.Write("copy.png", std::string(png.begin(), png.end()));
  EXPECT_EQ(Rasterise(copy), png);
  // A sprite built on another sprite (a pose on a base figure).
  folder.Write("base.sprite.json", R"({"size": [30, 20], "layers": [{"file": "box.svg"}]})");
  // The 30-pixel base centred at x = 45 covers 30 to 60, so the pose is clear at x = 10 and
  // painted at x = 50.
  const auto pose = folder.Write("pose.sprite.json",
                                 R"({"size": [60, 20], "layers": [{"file": "base.sprite.json", "at": [45, 10]}]})");
  DecodedPng posed(Rasterise(pose));
  EXPECT_EQ(posed.At(10, 10).a, 0);
  EXPECT_EQ(posed.At(50, 10).g, 0xc0);
}

TEST(SpriteRaster, BrokenSourcesFailWithAMessageNamingTheFault) {
  struct Case {
    const char* name;
    const char* content;
    const char* expected;
  } cases[] = {
      {"a.sprite.json", "{\"size\": [10, 10], \"layers\": [", "not valid JSON"},
      {"b.sprite.json", R"({"layers": [{"svg": "<rect/>"}]})", "'size'"},
      {"c.sprite.json", R"({"size": [10, 10], "layers": []})", "non-empty 'layers'"},
      {"d.sprite.json", R"({"size": [10, 10], "layers": [{"emoji": "🍎", "rotation": 5}]})",
       "layer 0: unknown field 'rotation'"},
      {"e.sprite.json", R"({"size": [10, 10], "layers": [{"emoji": "🍎", "svg": "<rect/>"}]})", "exactly one of"},
      {"f.sprite.json", R"({"size": [10, 10], "layers": [{"svg": "<rect/>"}, {"emoji": "Q"}]})",
       "layer 1: the emoji font has no picture for 'Q'"},
      {"g.sprite.json", R"({"size": [10, 10], "layers": [{"emoji": "🍎", "tint": "red"}]})", "'tint' must be a colour"},
      {"h.sprite.json", R"({"size": [10, 10], "layers": [{"file": "missing.svg"}]})", "cannot read"},
      {"i.sprite.json", R"({"size": [10, 10], "layers": [{"file": "i.sprite.json"}]})", "nests sprites"},
      {"j.sprite.json", R"({"size": [10, 10], "layers": [{"svg": "<rect width='5' height="}]})", "not readable SVG"},
      {"k.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='5'", "not readable SVG"},
      {"l.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/></svg>", "states no size"},
      {"m.png", "GIF89a not really", "not a PNG file"},
      {"n.bmp", "BM", "not a picture source"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    const auto file = folder.Write(c.name, c.content);
    // Filled beforehand, so that the emptiness check shows a failed call clears old output.
    std::vector<uint8_t> png{1, 2, 3};
    std::string error;
    EXPECT_FALSE(RasteriseSprite(file, png, error)) << c.name;
    EXPECT_TRUE(png.empty()) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
  }
  std::vector<uint8_t> png;
  std::string error;
  // The source itself does not exist here, whereas in the table it was a file named by a layer;
  // both must say that it cannot be read.
  EXPECT_FALSE(RasteriseSprite(folder.Path() / "absent.svg", png, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace pack
