#pragma once
// Easing curves of tweens: each maps normalised time t in [0, 1] to a progress
// that starts at 0 and ends at 1 (the back curves overshoot in between).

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
    InBack,
    OutBack,
    InOutBack,
};

// Progress of `ease` at normalised time `t` (clamped to [0, 1]); exactly 0 at
// t = 0 and exactly 1 at t = 1.
float EaseProgress(Ease ease, float t);

} // namespace engine
