#pragma once
// Marks a canvas as hit by the pointer. Canvases without one are hit too;
// disabling it takes its canvas out of the event system's hit tests.

#include "engine/scene/Component.h"

namespace engine {

class GraphicRaycaster final : public Component {
    ENGINE_COMPONENT(GraphicRaycaster, Component)
public:
    bool ignoreReversedGraphics = true; // graphics seen from behind are not hit
};

} // namespace engine
