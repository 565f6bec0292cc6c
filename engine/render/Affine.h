#pragma once
// Composition helpers for the 2D transforms the renderer and hit-testing use.
#include "engine/core/Math.h"

namespace engine {

// outer ∘ inner: applies inner first.
inline Affine2 Compose(const Affine2& outer, const Affine2& inner) {
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.tx + outer.c * inner.ty + outer.tx,
          outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

inline Affine2 TranslateScale(Vec2 translate, Vec2 scale) { return {scale.x, 0, 0, scale.y, translate.x, translate.y}; }

}  // namespace engine
