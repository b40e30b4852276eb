/*
 * Sets all six axes to Locked and leaves their ranges and bounce as passed in.
 */
#include "engine/physics/FixedJoint.h"

namespace engine {

const TypeInfo& FixedJoint::StaticType() {
    static const TypeInfo& type = DefineComponent<FixedJoint, Joint>("FixedJoint");
    return type;
}

void FixedJoint::Configure(JointLimits& limits) const {
    for (JointAxisLimit& limit : limits) {
        limit.motion = ConfigurableJointMotion::Locked;
    }
}

} // namespace engine
