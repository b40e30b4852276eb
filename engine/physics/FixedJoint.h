#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds this body at its rest pose against the connected body (or the world).
class FixedJoint : public Joint {
    ENGINE_COMPONENT(FixedJoint, Joint)
public:
    void Configure(JointLimits& limits) const override;
};

} // namespace engine
