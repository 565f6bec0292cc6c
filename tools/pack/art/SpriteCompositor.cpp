/*
 * Turns picture files and layered sprites into cairo surfaces. LoadPictureFile picks a route by
 * file name; for a sprite it parses the text and hands it to ComposeSprite, which stacks the
 * layers in list order. DrawLayer gets a layer as a LayerPicture, draws it on a canvas of its own,
 * recolours it and paints it over the result. A file layer other than an SVG goes back through
 * LoadPictureFile, so sprites can contain sprites, and the nesting count that travels along ends a
 * loop. Messages gain the file name or layer number on their way up.
 */
#include "tools/pack/art/SpriteCompositor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>

#include "tools/pack/art/EmojiGlyphs.h"
#include "tools/pack/art/PoseDrawing.h"
#include "tools/pack/art/SvgDocument.h"

namespace pack {
namespace {

// Something a layer can draw: its own size and a way to fill a box of any size.
struct LayerPicture {
  double width = 0, height = 0;
  // Fills the box from (0, 0) to (w, h) in the context's user space. It scales the context without
  // restoring it, so a caller should not go on drawing with that context.
  std::function<bool(cairo_t*, double, double, std::string&)> draw;
};

// Binary mode keeps the bytes as they are on disk. An empty file succeeds with empty text; only a
// failed open returns false.
bool ReadFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Compares the end of the whole file name, because path::extension() would give ".json" for both
// ".sprite.json" and ".pose.json". The match is case-sensitive.
bool HasSuffix(const std::filesystem::path& file, const std::string& suffix) {
  const std::string name = file.filename().string();
  return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// librsvg only draws into upright boxes, so a turned or mirrored layer is
// drawn at its final pixel size first and then painted through the transform.
LayerPicture FromSvg(std::shared_ptr<SvgDocument> document, double width, double height) {
  return {width, height, [document](cairo_t* context, double w, double h, std::string& error) {
            // The box's two edges are measured in device pixels, and hypot gives their length
            // whatever the turn or mirroring. With w = 50 under a mirrored scale of 2 the edge
            // becomes (-100, 0), so 100 pixels are drawn, and the scale of 50 / 100 below fits
            // them back into the box without losing detail.
            double wx = w, wy = 0, hx = 0, hy = h;
            cairo_user_to_device_distance(context, &wx, &wy);
            cairo_user_to_device_distance(context, &hx, &hy);
            const int pixelsW = std::max(1, int(std::ceil(std::hypot(wx, wy))));
            const int pixelsH = std::max(1, int(std::ceil(std::hypot(hx, hy))));
            SurfacePtr upright = MakeCanvas(pixelsW, pixelsH);
            if (!upright) {
              error = "is too large to draw";
              return false;
            }
            ContextPtr uprightContext(cairo_create(upright.get()));
            if (!document->Draw(uprightContext.get(), pixelsW, pixelsH, error)) return false;
            uprightContext.reset();
            cairo_scale(context, w / pixelsW, h / pixelsH);
            cairo_set_source_surface(context, upright.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
            cairo_paint(context);
            return true;
          }};
}

// The lambda shares ownership of the surface, so the pixels live as long as any copy of the draw
// function. A shared_ptr is needed because std::function requires a copyable callable.
LayerPicture FromSurface(std::shared_ptr<cairo_surface_t> surface) {
  const double width = cairo_image_surface_get_width(surface.get());
  const double height = cairo_image_surface_get_height(surface.get());
  return {width, height, [surface, width, height](cairo_t* context, double w, double h, std::string&) {
            cairo_scale(context, w / width, h / height);
            cairo_set_source_surface(context, surface.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BEST);
            cairo_paint(context);
            return true;
          }};
}

// A positive fallback size lets a document without a size of its own through. Inline layers pass
// the canvas size; SVG files pass 0 x 0 and so must state one.
bool LoadSvg(const std::string& text, const std::filesystem::path& folder, double fallbackWidth, double fallbackHeight,
             LayerPicture& picture, std::string& error) {
  std::shared_ptr<SvgDocument> document = SvgDocument::FromText(text, folder, error);
  if (!document) return false;
  double width = fallbackWidth, height = fallbackHeight;
  if (!document->IntrinsicSize(width, height) && (fallbackWidth <= 0 || fallbackHeight <= 0)) {
    error = "states no size (give the <svg> a width and height or a viewBox)";
    return false;
  }
  picture = FromSvg(std::move(document), width, height);
  return true;
}

// Inline shapes are wrapped in a document the size of the canvas, so that an
// artist writes them in canvas coordinates.
std::string WrapInlineSvg(const std::string& svg, int width, int height) {
  // Text that already holds an <svg element is taken as a whole document and keeps its own size
  // and coordinates.
  if (svg.find("<svg") != std::string::npos) return svg;
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='" +
         std::to_string(width) + "' height='" + std::to_string(height) + "'>" + svg + "</svg>";
}

bool LoadLayerPicture(const SpriteLayer& layer, const SpriteSource& source, int nesting, LayerPicture& picture,
                      std::string& error) {
  switch (layer.kind) {
    case LayerKind::Svg:
      return LoadSvg(WrapInlineSvg(layer.svg, source.width, source.height), {}, source.width, source.height, picture,
                     error);
    case LayerKind::Emoji: {
      std::shared_ptr<cairo_surface_t> surface(RenderEmoji(layer.emoji, error).release(), CairoSurfaceRelease{});
      if (!surface) return false;
      picture = FromSurface(std::move(surface));
      return true;
    }
    case LayerKind::File: {
      // SVG files are loaded here and not through LoadPictureFile, which would return pixels at
      // the file's own size. This way the layer stays a vector picture until its final size is
      // known, and enlarging it does not blur it.
      if (HasSuffix(layer.file, ".svg")) {
        std::string text;
        if (!ReadFile(layer.file, text)) {
          error = "cannot read " + layer.file.string();
          return false;
        }
        if (!LoadSvg(text, layer.file.parent_path(), 0, 0, picture, error)) {
          error = layer.file.string() + " " + error;
          return false;
        }
        return true;
      }
      // One level deeper than the sprite that holds this layer, which is what lets LoadPictureFile
      // stop a file that includes itself.
      std::shared_ptr<cairo_surface_t> surface(LoadPictureFile(layer.file, nesting + 1, error).release(),
                                               CairoSurfaceRelease{});
      if (!surface) return false;
      picture = FromSurface(std::move(surface));
      return true;
    }
  }
  return false;
}

// Tint multiplies every channel; fill replaces the colour and keeps the coverage.
void Recolour(cairo_surface_t* surface, const SpriteLayer& layer) {
  if (!layer.tint && !layer.fill) return;
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or it
  // may work from stale data.
  cairo_surface_flush(surface);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * stride);
    for (int x = 0; x < width; ++x) {
      // Pixels hold premultiplied colour, alpha in the top byte. A fill must therefore be
      // multiplied by the coverage: fill #ffcc00 on a half-covered pixel gives about a 0.5, r 0.5,
      // g 0.4, b 0. Fully transparent pixels have nothing to colour and are skipped.
      const uint32_t pixel = row[x];
      double a = (pixel >> 24 & 0xff) / 255.0, r = (pixel >> 16 & 0xff) / 255.0;
      double g = (pixel >> 8 & 0xff) / 255.0, b = (pixel & 0xff) / 255.0;
      if (a == 0) continue;
      if (layer.fill) {
        r = layer.fill->r * a;
        g = layer.fill->g * a;
        b = layer.fill->b * a;
        a *= layer.fill->a;
        r *= layer.fill->a;
        g *= layer.fill->a;
        b *= layer.fill->a;
      }
      // Runs after the fill, so a layer with both gets the fill colour multiplied by the tint. The
      // tint's alpha scales all four channels, which keeps the pixel premultiplied.
      if (layer.tint) {
        r *= layer.tint->r * layer.tint->a;
        g *= layer.tint->g * layer.tint->a;
        b *= layer.tint->b * layer.tint->a;
        a *= layer.tint->a;
      }
      auto channel = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
      row[x] = channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
  cairo_surface_mark_dirty(surface);
}

bool DrawLayer(cairo_t* canvas, const SpriteSource& source, const SpriteLayer& layer, int nesting, std::string& error) {
  LayerPicture picture;
  if (!LoadLayerPicture(layer, source, nesting, picture, error)) return false;
  double width = layer.width, height = layer.height;
  // A side of 0 means "not given". With neither given the picture keeps its natural size; with
  // one, the other follows its proportions: a 200 x 100 picture with width 50 gets height 25.
  if (width <= 0 && height <= 0) {
    width = picture.width;
    height = picture.height;
  } else if (width <= 0) {
    width = height * picture.width / picture.height;
  } else if (height <= 0) {
    height = width * picture.height / picture.width;
  }

  // The layer gets a canvas of its own so that Recolour touches only its pixels and the opacity
  // applies to the layer as a whole.
  SurfacePtr layerSurface = MakeCanvas(source.width, source.height);
  ContextPtr context(cairo_create(layerSurface.get()));
  // Cairo applies the last transform to the points first: the box is centred on the origin, then
  // scaled and mirrored, then turned, then moved. So layer.x and layer.y place the centre, and
  // turning or mirroring happens around it. Another order would swing the layer away from its
  // place.
  cairo_translate(context.get(), layer.x, layer.y);
  cairo_rotate(context.get(), layer.rotate * std::numbers::pi / 180.0);
  cairo_scale(context.get(), layer.scale * (layer.mirror ? -1 : 1), layer.scale * (layer.flip ? -1 : 1));
  cairo_translate(context.get(), -width / 2, -height / 2);
  if (!picture.draw(context.get(), width, height, error)) return false;
  context.reset();

  Recolour(layerSurface.get(), layer);
  cairo_set_source_surface(canvas, layerSurface.get(), 0, 0);
  cairo_paint_with_alpha(canvas, layer.opacity);
  return true;
}

}  // namespace

// The first layer that fails ends the whole sprite, so no half-drawn canvas is returned. Layer
// numbers in messages count from 0.
SurfacePtr ComposeSprite(const SpriteSource& source, int nesting, std::string& error) {
  SurfacePtr canvas = MakeCanvas(source.width, source.height);
  if (!canvas) {
    error = "canvas of " + std::to_string(source.width) + " x " + std::to_string(source.height) + " cannot be made";
    return nullptr;
  }
  ContextPtr context(cairo_create(canvas.get()));
  for (size_t i = 0; i < source.layers.size(); ++i) {
    if (!DrawLayer(context.get(), source, source.layers[i], nesting, error)) {
      error = "layer " + std::to_string(i) + ": " + error;
      return nullptr;
    }
  }
  return canvas;
}

SurfacePtr LoadPictureFile(const std::filesystem::path& file, int nesting, std::string& error) {
  std::string text;
  if (!ReadFile(file, text)) {
    error = "cannot read " + file.string();
    return nullptr;
  }
  // A pose counts as one more level, so poses and sprites that refer to each other still use up
  // the limit.
  if (HasSuffix(file, ".pose.json")) return LoadPoseFile(file, text, nesting + 1, error);
  if (HasSuffix(file, ".sprite.json")) {
    // RasteriseSprite starts at 0, so levels 0 to 8 are accepted and a sprite reached at level 9
    // is refused. The test comes before parsing and composing, which is where the recursion would
    // continue.
    if (nesting > kMaxSpriteNesting) {
      error = file.string() + " nests sprites more than " + std::to_string(kMaxSpriteNesting) + " deep (a loop?)";
      return nullptr;
    }
    SpriteSource source;
    if (!ParseSpriteSource(text, file.parent_path(), source, error)) {
      error = file.string() + " " + error;
      return nullptr;
    }
    SurfacePtr surface = ComposeSprite(source, nesting, error);
    if (!surface) error = file.string() + ": " + error;
    return surface;
  }
  if (HasSuffix(file, ".svg")) {
    LayerPicture picture;
    if (!LoadSvg(text, file.parent_path(), 0, 0, picture, error)) {
      error = file.string() + " " + error;
      return nullptr;
    }
    // Fractional sizes round up so that no edge is cut off: a 24.5 wide picture gets 25 columns
    // and is still drawn 24.5 wide.
    SurfacePtr surface = MakeCanvas(int(std::ceil(picture.width)), int(std::ceil(picture.height)));
    if (!surface) {
      error = file.string() + " is too large to draw";
      return nullptr;
    }
    ContextPtr context(cairo_create(surface.get()));
    if (!picture.draw(context.get(), picture.width, picture.height, error)) {
      error = file.string() + " " + error;
      return nullptr;
    }
    return surface;
  }
  if (HasSuffix(file, ".png")) {
    SurfacePtr surface(cairo_image_surface_create_from_png(file.c_str()));
    // On failure cairo returns an error surface and not null, so the status has to be checked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      error = file.string() + " is not a readable PNG";
      return nullptr;
    }
    return surface;
  }
  error = file.string() + " is not a picture source (.svg, .sprite.json or .png)";
  return nullptr;
}

}  // namespace pack
