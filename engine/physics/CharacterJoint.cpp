#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math/Mathf.h"

namespace engine {

const TypeInfo& CharacterJoint::StaticType() {
    static const TypeInfo& type = DefineComponent<CharacterJoint, Joint>(
        "CharacterJoint", [](TypeBuilder<CharacterJoint>& t) {
            t.Field("swingAxis", &CharacterJoint::swingAxis)
                .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
                .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
                .Field("swing1Limit", &CharacterJoint::swing1Limit)
                .Field("swing2Limit", &CharacterJoint::swing2Limit);
        });
    return type;
}

void CharacterJoint::Configure(btGeneric6DofSpring2Constraint& c) const {
    for (int i = 0; i < 3; ++i) {
        c.setLimit(i, 0.0f, 0.0f);
    }
    const float d2r = Mathf::Deg2Rad;
    c.setLimit(3, lowTwistLimit.limit * d2r, highTwistLimit.limit * d2r);
    // The swing axis is Bullet's middle Euler axis, which cannot pass +-90 degrees.
    const float swing1 = std::min(std::fabs(swing1Limit.limit), 89.0f) * d2r;
    c.setLimit(4, -swing1, swing1);
    const float swing2 = std::fabs(swing2Limit.limit) * d2r;
    c.setLimit(5, -swing2, swing2);
}

void CharacterJoint::AppendKey(std::vector<float>& key) const {
    key.insert(key.end(),
               {lowTwistLimit.limit, highTwistLimit.limit, swing1Limit.limit, swing2Limit.limit});
}

} // namespace engine
