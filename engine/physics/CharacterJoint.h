#pragma once
// A ball joint for ragdoll limbs: no linear motion, twist around `axis`
// between lowTwistLimit and highTwistLimit, swing around `swingAxis` up to
// swing1Limit and around the third axis up to swing2Limit (degrees).

#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
    ENGINE_COMPONENT(CharacterJoint, Joint)
public:
    Vector3 swingAxis = Vector3::up();
    SoftJointLimit lowTwistLimit{-20.0f};
    SoftJointLimit highTwistLimit{70.0f};
    SoftJointLimit swing1Limit{40.0f};
    SoftJointLimit swing2Limit{40.0f};

    void Configure(JointLimits& limits) const override;
    Vector3 secondAxis() const override { return swingAxis; }
    void AppendKey(std::vector<float>& key) const override;
};

} // namespace engine
