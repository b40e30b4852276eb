#pragma once
// Watches the puppet: losing any body part kills the unit.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/puppet/Puppet.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class Unit;

class SkeletonPilkin : public engine::Behaviour {
    ENGINE_COMPONENT(SkeletonPilkin, engine::Behaviour)
public:
    engine::Ref<Unit> unit;
    engine::Ref<engine::Animator> animator; // gets the leg parameter on rebuild
    engine::Ref<engine::Puppet> puppet;
    std::vector<engine::Ref<engine::ConfigurableJoint>> leftLeg;
    std::vector<engine::Ref<engine::ConfigurableJoint>> rightLeg;
    std::vector<engine::Ref<engine::ConfigurableJoint>>
        allMuscles; // kept with the template; unread
    bool leftLegRemoved = false;
    bool rightLegRemoved = false;

    // The unit dies where its body is, and the puppet stays dead.
    void OnMuscleDisconnected(engine::Muscle& m);
    void OnRebuild();
    bool IsLegMuscle(const engine::Muscle& m, bool& isLeft) const;

    void Start() override;
    void OnDestroy() override;
};

} // namespace sandbox
