#pragma once
// Clips everything below it to its rectangle like RectMask2D, and may hide
// its own graphic (which then only shapes the clip and still takes hits).

#include "engine/scene/Component.h"

namespace engine {

class Mask final : public Component {
    ENGINE_COMPONENT(Mask, Component)
public:
    bool showMaskGraphic = true;
};

} // namespace engine
