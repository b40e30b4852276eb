/*
 * Start puts the canvas in constant pixel size mode and calls UpdateResolution, which first lets
 * RefreshDPI settle the working screen size and then turns that size into the canvas scale. The
 * size is static, so every instance works from the same one, while each instance drives its own
 * canvas. Width and Height fill their kept values on first use, and ForgetScreenSize clears them
 * together with the working size.
 */
#include "sandbox/interface/ScreenAutoScaler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"

namespace sandbox::UI {
namespace {

// A zero or negative reference size would make the canvas scale zero or negative.
std::string CheckResolution(const engine::Vector2Int& resolution) {
    // Both axes must pass, since UpdateResolution divides by each: 1080 x 0 is refused just as 0 x
    // 0 is.
    if (resolution.x > 0 && resolution.y > 0) {
        return "";
    }
    return "defaultResolution must be > 0 on both axes, got (" + std::to_string(resolution.x) +
           ", " + std::to_string(resolution.y) + ")";
}

} // namespace

int ScreenAutoScaler::dpi = 350;
std::optional<float> ScreenAutoScaler::_width;
std::optional<float> ScreenAutoScaler::_height;
engine::Vector2Int ScreenAutoScaler::_screenSize;

const engine::TypeInfo& ScreenAutoScaler::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ScreenAutoScaler, Behaviour>(
        "UI.ScreenAutoScaler", [](engine::TypeBuilder<ScreenAutoScaler>& t) {
            t.Field("canvasScaler", &ScreenAutoScaler::canvasScaler)
                .Field("defaultResolution", &ScreenAutoScaler::defaultResolution, CheckResolution)
                .Field("enable", &ScreenAutoScaler::enable)
                .Method("UpdateResolution", &ScreenAutoScaler::UpdateResolution);
        });
    return type;
}

float ScreenAutoScaler::Width() {
    // The optional tells a size not yet read from one read as zero, so a zero width is kept too
    // and not asked for again.
    if (!_width) {
        _width = static_cast<float>(engine::Screen::width());
    }
    return *_width;
}

float ScreenAutoScaler::Height() {
    if (!_height) {
        _height = static_cast<float>(engine::Screen::height());
    }
    return *_height;
}

void ScreenAutoScaler::ForgetScreenSize() {
    _width.reset();
    _height.reset();
    _screenSize = engine::Vector2Int();
}

void ScreenAutoScaler::RefreshDPI() {
    const float density = engine::Screen::dpi();
    // A density at or below the target, including a reported 0, takes the other branch and keeps
    // the full size, so k is above 1 here and the size can only shrink.
    if (density > static_cast<float>(dpi)) {
        const float k = density / static_cast<float>(dpi);
        // Works from the kept size, so a second call does not shrink an already lowered resolution
        // again. With a target of 350, a 1440 x 2560 screen of density 700 gives k = 2 and 720 x
        // 1280; fractions of a pixel are cut off.
        _screenSize =
            engine::Vector2Int(static_cast<int>(Width() / k), static_cast<int>(Height() / k));
        engine::Screen::SetResolution(_screenSize.x, _screenSize.y, true);
    } else {
        _screenSize = engine::Vector2Int(static_cast<int>(Width()), static_cast<int>(Height()));
    }
}

void ScreenAutoScaler::UpdateResolution() {
    // Comes before the checks because the scale needs _screenSize; the resolution may therefore
    // change even when the scale is then left as it was.
    RefreshDPI();
    if (const std::string problem = CheckResolution(defaultResolution); !problem.empty()) {
        engine::Log::Error("UI.ScreenAutoScaler on \"" + name() + "\": " + problem);
        return;
    }
    if (_screenSize.x <= 0 || _screenSize.y <= 0) {
        return; // nothing is drawn on a screen without pixels; the scale stays
    }
    engine::CanvasScaler* scaler = Scaler();
    if (!scaler) {
        return;
    }
    const float rx = static_cast<float>(_screenSize.x) / static_cast<float>(defaultResolution.x);
    const float ry = static_cast<float>(_screenSize.y) / static_cast<float>(defaultResolution.y);
    // This equals the smaller of rx and ry. For 1080 x 2400 against 1080 x 1920, rx is 1 and ry is
    // 1.25, so 1.25 - 0.25 gives 1 and the width still fits.
    scaler->scaleFactor = ry - std::max(ry - rx, 0.0f);
}

engine::CanvasScaler* ScreenAutoScaler::Scaler() {
    if (!canvasScaler) {
        // The component found is stored in the public field, so later calls skip the search.
        canvasScaler = GetComponent<engine::CanvasScaler>();
    }
    if (!canvasScaler) {
        engine::Log::Error("UI.ScreenAutoScaler on \"" + name() +
                           "\": no canvasScaler and no CanvasScaler on its object");
    }
    return canvasScaler.get();
}

void ScreenAutoScaler::Start() {
    if (!enable) {
        return;
    }
    // Without a scaler, Start never reaches UpdateResolution, so the screen's resolution is left
    // alone as well.
    if (engine::CanvasScaler* scaler = Scaler()) {
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        UpdateResolution();
    }
}

} // namespace sandbox::UI
