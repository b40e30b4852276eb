#pragma once

#include "engine/core/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame. Positions in pixels from the bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // pixels moved since the previous frame; zero on Began
    float deltaTime = 0.0f; // seconds since the previous frame's sample; zero on Began
    int tapCount = 1;       // quick taps at about the same spot, this one included
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
