#pragma once
// Properties that tweens animate on components other than the transform.
// Graphics implement them; the tween package needs nothing else of the UI.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

class FillTarget {
 public:
  virtual ~FillTarget() = default;
  virtual float GetFillAmount() const = 0;
  virtual void SetFillAmount(float amount) = 0;
};

class TextTarget {
 public:
  virtual ~TextTarget() = default;
  virtual const std::string& GetText() const = 0;
  virtual void SetText(std::string text) = 0;
};

}  // namespace engine
