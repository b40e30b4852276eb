/*
 * Extends the rigid-body operations to the joints of a ragdoll. The base class drives it through
 * two hooks: OnRefresh rebuilds the joint list after the bodies are collected, and OnApply writes
 * the stored joint settings after the body settings. The setters change the joints but not the
 * stored fields, so a later ApplyAll puts the field values back.
 */
#include "sandbox/batch/RagdollOperations.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {

const engine::TypeInfo& RagdollOperations::StaticType() {
    using R = RagdollOperations;
    static const engine::TypeInfo& type = engine::DefineComponent<R, RigidbodyArrayOperations>(
        "RagdollOperations", [](engine::TypeBuilder<R>& t) {
            t.Field("ragdollLayer", &R::ragdollLayer)
                .Field("enableProjection", &R::enableProjection)
                .Field("enablePreprocessing", &R::enablePreprocessing)
                .Field("projectionDistance", &R::projectionDistance)
                .Field("projectionAngle", &R::projectionAngle)
                .Field("characterJoints", &R::characterJoints)
                .Method("TryFixJitterAndArtifacts", &R::TryFixJitterAndArtifacts)
                .Method("EnableRagdoll", &R::EnableRagdoll)
                .Method("DisableRagdoll", &R::DisableRagdoll)
                .Method("EnableProjection", &R::EnableProjection)
                .Method("DisableProjection", &R::DisableProjection)
                .Method("EnablePreprocessing", &R::EnablePreprocessing)
                .Method("DisablePreprocessing", &R::DisablePreprocessing)
                .Method("SetProjectionDistance", &R::SetProjectionDistance)
                .Method("SetProjectionAngle", &R::SetProjectionAngle);
        });
    return type;
}

RagdollOperations::RagdollOperations() {
    characterJoints.reserve(kInitialCapacity);
}

// Skips joints that no longer exist, whereas the base class's ForEachBody throws for a missing
// body. With an empty list the joint setters do nothing.
template <typename F> void RagdollOperations::ForEachJoint(F&& change) {
    for (const auto& entry : characterJoints) {
        if (engine::ConfigurableJoint* joint = entry.get()) {
            change(*joint);
        }
    }
}

void RagdollOperations::OnRefresh() {
    // Clearing first keeps a repeated refresh from listing a joint twice.
    characterJoints.clear();
    for (engine::ConfigurableJoint* joint : GetComponentsInChildren<engine::ConfigurableJoint>()) {
        characterJoints.emplace_back(joint);
    }
}

void RagdollOperations::OnApply() {
    SetProjectionStatus(enableProjection);
    SetPreprocessingStatus(enablePreprocessing);
    // With projection off, distance and angle are not written, so the joints keep whatever values
    // they had.
    if (enableProjection) {
        SetProjectionDistance(projectionDistance);
        SetProjectionAngle(projectionAngle);
    }
}

void RagdollOperations::SetProjectionStatus(bool status) {
    const auto mode = status ? engine::JointProjectionMode::PositionAndRotation
                             : engine::JointProjectionMode::None;
    ForEachJoint([mode](engine::ConfigurableJoint& joint) { joint.projectionMode = mode; });
}

void RagdollOperations::SetPreprocessingStatus(bool status) {
    ForEachJoint(
        [status](engine::ConfigurableJoint& joint) { joint.enablePreprocessing = status; });
}

void RagdollOperations::SetProjectionDistance(float distance) {
    ForEachJoint(
        [distance](engine::ConfigurableJoint& joint) { joint.projectionDistance = distance; });
}

void RagdollOperations::SetProjectionAngle(float angle) {
    ForEachJoint([angle](engine::ConfigurableJoint& joint) { joint.projectionAngle = angle; });
}

// Works on the bodies, not the joints, through the inherited setters. Each setter walks the whole
// list, so a missing body throws in the first one and gravity is then left unchanged.
void RagdollOperations::EnableRagdoll() {
    DisableKinematic();
    EnableGravity();
}

void RagdollOperations::DisableRagdoll() {
    EnableKinematic();
    DisableGravity();
}

// Uses the default constants rather than the projectionDistance and projectionAngle fields, which
// stay as they are.
void RagdollOperations::TryFixJitterAndArtifacts() {
    EnableProjection();
    EnablePreprocessing();
    SetProjectionDistance(DefaultProjectionDistance);
    SetProjectionAngle(DefaultProjectionAngle);
    // An empty layer name skips the collision change. The joints are already updated here, so an
    // error from the layer call does not undo them.
    if (!ragdollLayer.empty()) {
        // An unknown name gives -1, which the physics layer rejects with its own error.
        const int layer = engine::LayerMask::NameToLayer(ragdollLayer);
        engine::Physics::IgnoreLayerCollision(layer, layer, true);
    }
}

} // namespace sandbox
