// Easing curves for tweens: map linear progress 0..1 to eased progress (back and elastic curves
// overshoot outside 0..1 on purpose).
#pragma once

namespace swish {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    InBounce, OutBounce,
};

// Eased progress for linear progress `t` (clamped to 0..1). Every curve starts at 0 and ends at 1.
float Evaluate(Ease ease, float t);

}  // namespace swish
