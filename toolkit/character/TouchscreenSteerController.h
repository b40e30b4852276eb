#pragma once
// A steering strip: each step it takes the first touch inside its screen area and writes the
// finger's horizontal offset from where it went down (screen pixels times the sensitivity,
// clamped to [-1, 1]) as the axis. With no finger in the area the axis is 0 and the start
// position is reset to (0, 0).

#include "toolkit/character/TouchscreenAreaController.h"

namespace toolkit {

class TouchscreenSteerController : public TouchscreenAreaController {
    ENGINE_COMPONENT(TouchscreenSteerController, TouchscreenAreaController)
public:
    bool Invert = false;
    float Sensitivity = 0.01f; // output per screen pixel of x offset

    // Screen pixels where the current touch began; (0, 0) while no finger is in the area.
    engine::Vector2 StartPosition() const { return startPosition_; }
    void SetStartPosition(engine::Vector2 position) { startPosition_ = position; }

    void Process() override;

private:
    engine::Vector2 startPosition_;
};

} // namespace toolkit
