/*
 * Watches the load on a joint and requests the cut of its limb when a threshold is passed. Awake
 * finds the visual and the joint and prepares the squared limits, which FixedUpdate compares
 * before calling BreakJoint. BreakJoint only asks for the cut; the joint is released in
 * OnDismemberCompleted, when the visual reports this object's name. Such a report also counts when
 * the cut was requested elsewhere.
 */
#include "toolkit/character/JointDismemberPhysics.h"

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& JointDismemberPhysics::StaticType() {
    using C = JointDismemberPhysics;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "JointDismemberPhysics", [](engine::TypeBuilder<C>& t) {
            t.Field("breakForce", &C::breakForce)
                .Field("breakTorque", &C::breakTorque)
                .Field("visual", &C::visual)
                .Field("joint", &C::joint)
                .Field("sqrBreakForce", &C::sqrBreakForce)
                .Field("sqrBreakTorque", &C::sqrBreakTorque)
                .Method("BreakJoint", &C::BreakJoint);
        });
    return type;
}

void JointDismemberPhysics::BreakJoint() {
    if (visual) {
        visual->Dismember(name());
    } else {
        engine::Log::Error("JointDismemberPhysics on \"" + name() +
                           "\": no RagdollDismembermentVisual at or above to cut the limb");
    }
    // Stops the checks after one request, since the joint may still be over its limit at the next
    // step.
    SetEnabled(false);
}

void JointDismemberPhysics::Awake() {
    visual = GetComponentInParent<RagdollDismembermentVisual>(true);
    joint = GetComponent<engine::Joint>();
    // Squared once, so changing breakForce or breakTorque later does not move the limits in use.
    sqrBreakForce = breakForce * breakForce;
    sqrBreakTorque = breakTorque * breakTorque;
    if (visual) {
        visual->OnDismemberCompleted.AddListener(
            *this, [this](const std::string& fragmentName) { OnDismemberCompleted(fragmentName); });
    }
}

void JointDismemberPhysics::FixedUpdate() {
    if (!joint) {
        return;
    }
    // Squared because the loads are: at time scale 0.5, a force of 1600 gives 0.25 * 2560000 =
    // 640000, below the default limit of 1000000, so the joint holds.
    const float scale = engine::Time::timeScale() * engine::Time::timeScale();
    if (sqrBreakForce < scale * joint->currentForce().sqrMagnitude() ||
        sqrBreakTorque < scale * joint->currentTorque().sqrMagnitude()) {
        BreakJoint();
    }
}

void JointDismemberPhysics::OnDismemberCompleted(const std::string& fragmentName) {
    if (fragmentName != name()) {
        return;
    }
    if (joint) {
        joint->breakForce = 0.0f;
    }
    engine::Destroy(*this);
}

} // namespace toolkit
