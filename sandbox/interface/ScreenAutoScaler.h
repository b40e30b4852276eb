#pragma once
// Lowers the rendering resolution of very dense screens to a fixed density
// and scales the canvas so that a layout authored for a 1080 x 1920 portrait
// screen fits the actual screen (the smaller of the two axis ratios). The
// screen size is read once, before any resolution change, and kept.

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2Int.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/CanvasScaler.h"

namespace sandbox::UI {

class ScreenAutoScaler : public engine::Behaviour {
    ENGINE_COMPONENT(ScreenAutoScaler, engine::Behaviour)
public:
    // The one driven; unset, the one on the same object (a missing one is logged).
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Vector2Int defaultResolution{1080, 1920}; // reference layout, pixels
    bool enable = true;                               // scale at start

    static int dpi; // target density, dots per inch

    // The screen's pixel size, read on first use and kept.
    static float Width();
    static float Height();
    static engine::Vector2Int screenSize() { return _screenSize; }

    static void RefreshDPI();
    // Skipped on a screen without pixels, which has no layout to fit.
    void UpdateResolution();
    // Forgets the kept screen size (a new display, or a test).
    static void ForgetScreenSize();

    void Start() override;

private:
    engine::CanvasScaler* Scaler();

    static std::optional<float> _width;
    static std::optional<float> _height;
    static engine::Vector2Int _screenSize;
};

} // namespace sandbox::UI
