/*
 * Computes the canvas scale from the component's fields and the screen size alone, caching
 * nothing. Canvas::scaleFactor asks for it on the root canvas and FitRootToScreen divides the
 * screen by it, so a result of zero would break the layout.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <stdexcept>

namespace engine {

const TypeInfo& CanvasScaler::StaticType() {
    static const TypeInfo& type =
        DefineComponent<CanvasScaler, Component>("CanvasScaler", [](TypeBuilder<CanvasScaler>& t) {
            t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
                .Field("scaleFactor", &CanvasScaler::scaleFactor)
                .Field("referenceResolution", &CanvasScaler::referenceResolution)
                .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
                .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
                .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
        });
    return type;
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        // Written as a negation so that NaN is refused along with zero and negatives.
        if (!(scaleFactor > 0.0f)) {
            throw std::invalid_argument("CanvasScaler on \"" + name() +
                                        "\": scaleFactor must be > 0");
        }
        return scaleFactor;
    }
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) {
        throw std::invalid_argument("CanvasScaler on \"" + name() +
                                    "\": referenceResolution must be positive");
    }
    // A screen without area would make a ratio 0, and its logarithm minus infinity.
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) {
        return 1.0f;
    }
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    // A 1600x300 screen against 800x600 gives 2 by width and 0.5 by height: Expand returns 0.5,
    // Shrink 2.
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space treats doubling and halving alike.
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // With ratios 2 and 0.5 and match 0.5, the logs 1 and -1 blend to 0, so the scale is 1; a
    // plain average would give 1.25.
    const float logScale = Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), match);
    return std::exp2(logScale);
}

} // namespace engine
