#pragma once
// The physical half of a limb's dismemberment, beside the limb's joint: each physics step it
// compares the force and torque the joint transmits (scaled by the time scale, so a slowed
// world cuts at the same real impact) with its thresholds and, past one, asks the visual for
// the cut of this limb. When the visual announces the cut of this object's name, the joint
// lets go (it breaks at the next step) and this component goes.

#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/RagdollDismembermentVisual.h"

namespace toolkit {

class JointDismemberPhysics : public engine::Behaviour {
    ENGINE_COMPONENT(JointDismemberPhysics, engine::Behaviour)
public:
    float breakForce = 1000.0f;                     // N
    float breakTorque = 1000.0f;                    // N·m
    engine::Ref<RagdollDismembermentVisual> visual; // nearest at or above, found at creation
    engine::Ref<engine::Joint> joint;               // on this object, found at creation
    float sqrBreakForce = 0.0f;
    float sqrBreakTorque = 0.0f;

    // Requests the cut of this limb and stops watching.
    void BreakJoint();

    void Awake() override;
    void FixedUpdate() override;

private:
    void OnDismemberCompleted(const std::string& fragmentName);
};

} // namespace toolkit
