/*
 * Keeps two recorded local poses, previous and current, and writes blends of them into the
 * transform. UpdateTransform reads the transform, whereas Interpolate and RevertTransform write to
 * it, so an interpolated transform has to be reverted before the next step is simulated and
 * recorded; otherwise the displayed blend would be taken for a real pose. Start seeds both poses
 * and registers with the manager, and OnDestroy withdraws from it.
 */
#include "toolkit/object/RigidbodyInterpolationPhysics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/object/ManagerSimulationPhysics.h"

namespace toolkit {

const engine::TypeInfo& RigidbodyInterpolationPhysics::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<RigidbodyInterpolationPhysics, Behaviour>(
            "RigidbodyInterpolationPhysics",
            [](engine::TypeBuilder<RigidbodyInterpolationPhysics>& t) {
                t.Field("InterpolatePosition", &RigidbodyInterpolationPhysics::InterpolatePosition)
                    .Field("InterpolateRotation",
                           &RigidbodyInterpolationPhysics::InterpolateRotation)
                    .Method("ResetTransform", &RigidbodyInterpolationPhysics::ResetTransform)
                    .Method("RevertTransform", &RigidbodyInterpolationPhysics::RevertTransform)
                    .Method("UpdateTransform", &RigidbodyInterpolationPhysics::UpdateTransform)
                    .Method("Interpolate", &RigidbodyInterpolationPhysics::Interpolate);
            });
    return type;
}

RigidbodyInterpolationPhysics::RigidbodyInterpolationPhysics() {
    // A re-parent inside a fixed step must be recorded before that frame's Interpolate.
    ReceiveParentChangedAtOnce();
}

void RigidbodyInterpolationPhysics::ResetTransform() {
    // With both poses equal, Interpolate gives the same place for any factor, so calling this
    // after a jump shows no sweep from the old spot.
    previousLocalPosition = currentLocalPosition = transform().localPosition();
    previousLocalRotation = currentLocalRotation = transform().localRotation();
}

void RigidbodyInterpolationPhysics::RevertTransform() {
    if (InterpolatePosition) {
        transform().SetLocalPosition(currentLocalPosition);
    }
    if (InterpolateRotation) {
        transform().SetLocalRotation(currentLocalRotation);
    }
}

void RigidbodyInterpolationPhysics::UpdateTransform() {
    // Previous has to take the old current before current is overwritten, or both would hold the
    // new pose and the motion between them would be lost.
    previousLocalPosition = currentLocalPosition;
    currentLocalPosition = transform().localPosition();
    previousLocalRotation = currentLocalRotation;
    currentLocalRotation = transform().localRotation();
}

void RigidbodyInterpolationPhysics::Interpolate(float lerp) {
    // With a previous x of 2 and a current x of 4, a lerp of 0.25 gives 2.5, while 1.3 is held at
    // 1 and gives 4, so the object is not carried past its recorded pose.
    const float f = std::clamp(lerp, 0.0f, 1.0f);
    if (InterpolatePosition) {
        transform().SetLocalPosition(previousLocalPosition +
                                     (currentLocalPosition - previousLocalPosition) * f);
    }
    if (InterpolateRotation) {
        transform().SetLocalRotation(
            engine::Quaternion::Slerp(previousLocalRotation, currentLocalRotation, f));
    }
}

void RigidbodyInterpolationPhysics::Start() {
    // The rotations begin as all-zero quaternions, which represent no rotation, so real poses are
    // recorded before the manager learns of this object.
    ResetTransform();
    ManagerSimulationPhysics* manager = ManagerSimulationPhysics::Instance.get();
    if (!manager) {
        engine::Log::Error("RigidbodyInterpolationPhysics on \"" + name() +
                           "\": no ManagerSimulationPhysics to register with");
        return;
    }
    manager->Register(*this);
    manager_ = engine::Ref<ManagerSimulationPhysics>(manager);
}

void RigidbodyInterpolationPhysics::OnDestroy() {
    // Uses the manager remembered by Start instead of Instance, which could have changed since; it
    // is null if Start found none.
    if (ManagerSimulationPhysics* manager = manager_.get()) {
        manager->Unregister(*this);
    }
}

void RigidbodyInterpolationPhysics::OnTransformParentChanged() {
    // Local coordinates now refer to the new parent, so they are recorded as current; a later
    // RevertTransform would otherwise write back values measured against the old one.
    UpdateTransform();
}

} // namespace toolkit
