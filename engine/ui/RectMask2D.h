#pragma once
// Clips everything below it (drawing and pointer hits) to its rectangle.
// Clipping is by screen rectangle, so it applies to overlay canvases.

#include "engine/scene/Component.h"

namespace engine {

class RectMask2D final : public Component {
    ENGINE_COMPONENT(RectMask2D, Component)
};

} // namespace engine
