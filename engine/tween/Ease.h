#pragma once
// The standard easing curves: each maps linear progress 0..1 to eased progress,
// 0 at 0 and 1 at 1 (the Back curves overshoot in between).
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for linear progress t (0..1).
float Evaluate(Ease ease, float t);

// The name as written in code ("OutQuad"), for logs and tools.
std::string_view EaseName(Ease ease);

}  // namespace engine
