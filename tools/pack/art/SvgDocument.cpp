/*
 * Loads SVG text into a librsvg handle, reports its natural size and renders it into a cairo
 * context. FromText either hands the handle to a new SvgDocument, whose destructor drops that
 * reference, or returns null with a message. The size and draw calls work on that one handle, and
 * errors are phrased as the tail of a sentence for the caller to put a name in front of.
 */
#include "tools/pack/art/SvgDocument.h"

#include <librsvg/rsvg.h>

namespace pack {
namespace {

RsvgHandle* AsHandle(void* handle) { return static_cast<RsvgHandle*>(handle); }

// Takes ownership of the GError and frees it, so the caller must not touch it afterwards. A null
// error gives the fallback text.
std::string TakeMessage(GError* gerror, const char* fallback) {
  std::string message = gerror && gerror->message ? gerror->message : fallback;
  if (gerror) g_error_free(gerror);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

}  // namespace

std::unique_ptr<SvgDocument> SvgDocument::FromText(const std::string& text, const std::filesystem::path& baseFolder,
                                                   std::string& error) {
  // The file name is only a placeholder: relative references resolve against the folder that holds
  // it.
  GFile* base = g_file_new_for_path((baseFolder / "source.svg").c_str());
  // The stream borrows the text without copying it, which works because the handle is read
  // completely before this function returns.
  GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), gssize(text.size()), nullptr);
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror);
  g_object_unref(stream);
  g_object_unref(base);
  if (!handle) {
    error = "is not readable SVG (" + TakeMessage(gerror, "unknown librsvg error") + ")";
    return nullptr;
  }
  // Physical units need a resolution to become pixels: at 96 dpi, 1in is 96 pixels.
  rsvg_handle_set_dpi(handle, 96.0);
  return std::unique_ptr<SvgDocument>(new SvgDocument(handle));
}

SvgDocument::~SvgDocument() { g_object_unref(AsHandle(m_handle)); }

bool SvgDocument::IntrinsicSize(double& width, double& height) const {
  if (rsvg_handle_get_intrinsic_size_in_pixels(AsHandle(m_handle), &width, &height) && width > 0 && height > 0) {
    return true;
  }
  // Without a usable pixel size the view box decides: "0 0 24 24" gives 24 by 24.
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength lengthW{}, lengthH{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(AsHandle(m_handle), &hasWidth, &lengthW, &hasHeight, &lengthH, &hasViewBox,
                                       &viewBox);
  if (!hasViewBox || viewBox.width <= 0 || viewBox.height <= 0) return false;
  width = viewBox.width;
  height = viewBox.height;
  return true;
}

bool SvgDocument::Draw(cairo_t* context, double width, double height, std::string& error) const {
  RsvgRectangle viewport{0, 0, width, height};
  GError* gerror = nullptr;
  if (!rsvg_handle_render_document(AsHandle(m_handle), context, &viewport, &gerror)) {
    error = "cannot be drawn (" + TakeMessage(gerror, "unknown librsvg error") + ")";
    return false;
  }
  return true;
}

}  // namespace pack
