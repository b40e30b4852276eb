#pragma once
// Sits the demo's driver down: whenever the children of its object change, the first child is
// put at this object's origin and turned like it, so a character taken into the seat where it
// stood ends up in the seat.

#include "engine/runtime/Behaviour.h"

namespace toolkit_demo {

class SeatOccupantPose : public engine::Behaviour {
    ENGINE_COMPONENT(SeatOccupantPose, engine::Behaviour)
public:
    void OnTransformChildrenChanged() override;
};

} // namespace toolkit_demo
