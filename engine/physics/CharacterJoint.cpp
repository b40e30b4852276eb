/*
 * Expresses the joint as six axis limits: entries 0 to 2 are linear and locked, 3 is twist, 4 and
 * 5 are the swings. Angles are stored in degrees and converted to radians here.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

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

void CharacterJoint::Configure(JointLimits& limits) const {
    for (int i = 0; i < 3; ++i) {
        limits[static_cast<std::size_t>(i)].motion = ConfigurableJointMotion::Locked;
    }
    const float d2r = Mathf::Deg2Rad;
    const auto limited = [](float low, float high) {
        return JointAxisLimit{ConfigurableJointMotion::Limited, low, high};
    };
    // Low and high are passed on as given, so the defaults of -20 and 70 degrees become about
    // -0.35 and 1.22.
    limits[3] = limited(lowTwistLimit.limit * d2r, highTwistLimit.limit * d2r);
    // The swing axis is Bullet's middle Euler axis, which cannot pass +-90 degrees.
    const float swing1 = std::min(std::fabs(swing1Limit.limit), 89.0f) * d2r;
    // Swings are symmetric and ignore the sign of the limit; 120 is capped at 89, giving about
    // +-1.55.
    limits[4] = limited(-swing1, swing1);
    const float swing2 = std::fabs(swing2Limit.limit) * d2r;
    limits[5] = limited(-swing2, swing2);
}

// Holds the limits in degrees as entered, before the cap and fabs.
void CharacterJoint::AppendKey(std::vector<float>& key) const {
    key.insert(key.end(),
               {lowTwistLimit.limit, highTwistLimit.limit, swing1Limit.limit, swing2Limit.limit});
}

} // namespace engine
