#pragma once
// Components that draw implement this; the display walks the hierarchy in
// order (parents before children, components in their node's order).
namespace engine {

class Renderer;

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Draw(Renderer& renderer) = 0;
};

}  // namespace engine
