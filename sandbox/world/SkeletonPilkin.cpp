/*
 * Ties the loss of a puppet's muscle to the death of its unit. Start subscribes to the puppet's
 * disconnect event, the handler kills first the unit and then the puppet, and OnDestroy takes the
 * subscription back. OnRebuild returns the animator and the two leg flags to their starting state,
 * and IsLegMuscle tells which leg a muscle's joint belongs to.
 */
#include "sandbox/world/SkeletonPilkin.h"

#include <algorithm>

#include "sandbox/world/Required.h"
#include "sandbox/world/Unit.h"

namespace sandbox {
namespace {

bool Contains(const std::vector<engine::Ref<engine::ConfigurableJoint>>& joints,
              const engine::ConfigurableJoint* joint) {
    // A null joint matches nothing, so a muscle without a joint is not mistaken for an unset entry
    // in the list.
    return joint && std::any_of(joints.begin(), joints.end(),
                                [joint](const auto& entry) { return entry.get() == joint; });
}

} // namespace

const engine::TypeInfo& SkeletonPilkin::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<SkeletonPilkin, Behaviour>(
        "SkeletonPilkin", [](engine::TypeBuilder<SkeletonPilkin>& t) {
            t.Field("unit", &SkeletonPilkin::unit)
                .Field("animator", &SkeletonPilkin::animator)
                .Field("puppet", &SkeletonPilkin::puppet)
                .Field("leftLeg", &SkeletonPilkin::leftLeg)
                .Field("rightLeg", &SkeletonPilkin::rightLeg)
                .Field("allMuscles", &SkeletonPilkin::allMuscles)
                .Field("leftLegRemoved", &SkeletonPilkin::leftLegRemoved)
                .Field("rightLegRemoved", &SkeletonPilkin::rightLegRemoved)
                .Method("OnRebuild", &SkeletonPilkin::OnRebuild);
        });
    return type;
}

void SkeletonPilkin::Start() {
    Required(puppet, *this, "puppet")
        .OnMuscleDisconnected.Add(this, &SkeletonPilkin::OnMuscleDisconnected);
}

void SkeletonPilkin::OnDestroy() {
    // An unset puppet is skipped here, where Start demands one.
    if (engine::Puppet* watched = puppet.get(); watched) {
        watched->OnMuscleDisconnected.Remove(this, &SkeletonPilkin::OnMuscleDisconnected);
    }
}

void SkeletonPilkin::OnMuscleDisconnected(engine::Muscle& /*m*/) {
    Unit& owner = Required(unit, *this, "unit");
    // Die returns at once for a unit already dead, so several muscles lost together start one
    // death sequence.
    owner.Die(owner.position());
    // Kill is how the puppet enters its Dead state.
    Required(puppet, *this, "puppet").Kill();
}

void SkeletonPilkin::OnRebuild() {
    engine::Animator& controller = Required(animator, *this, "animator");
    controller.SetFloat("Legs", 2.0f);
    controller.Play("Move", 0, 0.0f);
    leftLegRemoved = false;
    rightLegRemoved = false;
}

// isLeft is written only when the result is true. The left list is searched first, so a joint in
// both counts as left.
bool SkeletonPilkin::IsLegMuscle(const engine::Muscle& m, bool& isLeft) const {
    const engine::ConfigurableJoint* joint = m.joint.get();
    if (Contains(leftLeg, joint)) {
        isLeft = true;
        return true;
    }
    if (Contains(rightLeg, joint)) {
        isLeft = false;
        return true;
    }
    return false;
}

} // namespace sandbox
