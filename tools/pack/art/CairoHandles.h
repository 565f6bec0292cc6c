#pragma once
// Owning handles for the cairo objects the rasteriser creates.
#include <cairo.h>

#include <memory>

namespace pack {

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, CairoContextRelease>;

// An empty (fully transparent) ARGB canvas, or null when cairo refuses the size.
SurfacePtr MakeCanvas(int width, int height);

}  // namespace pack
