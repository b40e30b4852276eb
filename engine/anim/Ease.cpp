/*
 * Turns a normalised time into eased progress. EaseProgress settles the two ends itself and hands
 * only times strictly between 0 and 1 to Curve, so the formulas need no range checks of their own.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

namespace {
// Overshoot of the back curves (about 10 % past the target).
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Curve(Ease ease, float t) {
    constexpr float halfPi = Mathf::PI * 0.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * halfPi);
    case Ease::OutSine:
        return std::sin(t * halfPi);
    case Ease::InOutSine:
        return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        const float u = 1.0f - t;
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    // Each half is a back curve at half size, and both give 0.5 at t = 0.5. At t = 0.25, u is 0.5
    // and the result is about -0.1, the dip below the start.
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
    }
    }
    // Reached only by a value that is none of the enumerators, which then runs linearly.
    return t;
}
} // namespace

float EaseProgress(Ease ease, float t) {
    // The end points are pinned so that a finished tween lands exactly on its
    // target whatever the rounding of the curve.
    if (!(t > 0.0f)) {
        // NaN ends here too, because the negated comparison is true for it.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Curve(ease, t);
}

} // namespace engine
