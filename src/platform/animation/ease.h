#pragma once
// Ease curves of the value-interpolation facility: each maps the fraction of a pass, 0 to 1,
// to the fraction of the way covered. Every curve gives exactly 0 at 0 and exactly 1 at 1;
// back and elastic overshoot in between.
#include <string_view>

namespace lumora {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace lumora
