/*
 * Creates blank canvases; cairo reports failure through an error surface, which becomes null here.
 */
#include "tools/pack/art/CairoHandles.h"

namespace pack {

SurfacePtr MakeCanvas(int width, int height) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

}  // namespace pack
