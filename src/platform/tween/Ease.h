#pragma once

#include <string_view>

namespace fm {

/// The shape of a tween's progress over its duration.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The eased progress at `t` in [0, 1] (clamped); 0 at 0 and 1 at 1 for every ease, while back
/// and elastic overshoot in between.
float Evaluate(Ease ease, float t);

/// "OutBack" and so on; "Linear" for an out-of-range value.
std::string_view EaseName(Ease ease);

}  // namespace fm
