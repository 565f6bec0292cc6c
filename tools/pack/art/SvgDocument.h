#pragma once
// An SVG document loaded through librsvg: its own size and a way to draw it
// into a box of any size, crisp at the final resolution.
#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pack {

class SvgDocument {
 public:
  // `baseFolder` resolves images the SVG refers to. Null with a message when
  // librsvg cannot read the text.
  static std::unique_ptr<SvgDocument> FromText(const std::string& text, const std::filesystem::path& baseFolder,
                                               std::string& error);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // The document's size in pixels (its width/height, or its view box); false when it states none.
  bool IntrinsicSize(double& width, double& height) const;
  // Draws the document fitted into (0, 0, width, height) of the context's user space.
  bool Draw(cairo_t* context, double width, double height, std::string& error) const;

 private:
  explicit SvgDocument(void* handle) : m_handle(handle) {}
  void* m_handle;  // RsvgHandle, kept opaque so librsvg's headers stay in one file
};

}  // namespace pack
