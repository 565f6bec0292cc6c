#pragma once
// A tiny headless stage for pixel checks: no camera, so world (0, 0) is the
// stage centre and one world unit is one pixel.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"

namespace engine::test {

struct OffscreenScene {
  explicit OffscreenScene(int width = 64, int height = 64) {
    RegisterUiTypes();
    RunOptions options;
    options.headless = true;
    options.windowWidth = width;
    options.windowHeight = height;
    Display::Open(options);
  }
  ~OffscreenScene() { Display::Close(); }

  Image* AddImage(const std::string& name, Color color, Vec2 size, Node* parent = nullptr) {
    Node* node = Node::Create(name, parent);
    node->SetSize(size);
    Image* image = node->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }

  PixelBuffer Draw() {
    Display::DrawNow();
    PixelBuffer pixels;
    Display::ReadStage(pixels);
    return pixels;
  }

  // The pixel under a world point.
  static Color At(const PixelBuffer& p, Vec2 world) {
    return p.At(int(std::floor(p.width / 2.0f + world.x)), int(std::floor(p.height / 2.0f + world.y)));
  }

  World world;
};

inline bool IsNear(Color a, Color b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace engine::test
