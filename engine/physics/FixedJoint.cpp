#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

const TypeInfo& FixedJoint::StaticType() {
    static const TypeInfo& type = DefineComponent<FixedJoint, Joint>("FixedJoint");
    return type;
}

void FixedJoint::Configure(btGeneric6DofSpring2Constraint& c) const {
    for (int i = 0; i < 6; ++i) {
        c.setLimit(i, 0.0f, 0.0f);
    }
}

} // namespace engine
