#include "sandbox/interface/ScreenAutoScaler.h"

#include <algorithm>

#include "engine/input/Screen.h"

namespace sandbox::UI {

int ScreenAutoScaler::dpi = 350;
std::optional<float> ScreenAutoScaler::_width;
std::optional<float> ScreenAutoScaler::_height;
engine::Vector2Int ScreenAutoScaler::_screenSize;

const engine::TypeInfo& ScreenAutoScaler::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ScreenAutoScaler, Behaviour>(
        "UI.ScreenAutoScaler", [](engine::TypeBuilder<ScreenAutoScaler>& t) {
            t.Field("canvasScaler", &ScreenAutoScaler::canvasScaler)
                .Field("defaultResolution", &ScreenAutoScaler::defaultResolution)
                .Field("enable", &ScreenAutoScaler::enable)
                .Method("UpdateResolution", &ScreenAutoScaler::UpdateResolution);
        });
    return type;
}

float ScreenAutoScaler::Width() {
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
    if (density > static_cast<float>(dpi)) {
        const float k = density / static_cast<float>(dpi);
        _screenSize =
            engine::Vector2Int(static_cast<int>(Width() / k), static_cast<int>(Height() / k));
        engine::Screen::SetResolution(_screenSize.x, _screenSize.y, true);
    } else {
        _screenSize = engine::Vector2Int(static_cast<int>(Width()), static_cast<int>(Height()));
    }
}

void ScreenAutoScaler::UpdateResolution() {
    RefreshDPI();
    const float rx = static_cast<float>(_screenSize.x) / static_cast<float>(defaultResolution.x);
    const float ry = static_cast<float>(_screenSize.y) / static_cast<float>(defaultResolution.y);
    canvasScaler->scaleFactor = ry - std::max(ry - rx, 0.0f);
}

void ScreenAutoScaler::Start() {
    if (enable) {
        canvasScaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        UpdateResolution();
    }
}

} // namespace sandbox::UI
