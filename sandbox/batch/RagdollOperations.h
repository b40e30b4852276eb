#pragma once
// Rigid-body array operations for a ragdoll: also collects the configurable
// joints of the hierarchy and applies projection and preprocessing to all of
// them, switches the whole ragdoll between physical and kinematic, and offers
// a one-step remedy for jittering ragdolls.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "sandbox/batch/RigidbodyArrayOperations.h"

namespace sandbox {

class RagdollOperations : public RigidbodyArrayOperations {
    ENGINE_COMPONENT(RagdollOperations, RigidbodyArrayOperations)
public:
    static constexpr float DefaultProjectionDistance = 0.1f; // metres
    static constexpr float DefaultProjectionAngle = 180.0f;  // degrees

    std::string ragdollLayer = "Ragdoll"; // layer of the ragdoll's bodies
    bool enableProjection = true;
    bool enablePreprocessing = true;
    float projectionDistance = DefaultProjectionDistance; // metres, >= 0
    float projectionAngle = DefaultProjectionAngle;       // degrees, >= 0
    std::vector<engine::Ref<engine::ConfigurableJoint>> characterJoints;

    RagdollOperations();

    const std::vector<engine::Ref<engine::ConfigurableJoint>>& CharacterJoints() const {
        return characterJoints;
    }

    void SetProjectionStatus(bool status);
    void SetPreprocessingStatus(bool status);
    void SetProjectionDistance(float distance);
    void SetProjectionAngle(float angle);
    void EnableProjection() { SetProjectionStatus(true); }
    void DisableProjection() { SetProjectionStatus(false); }
    void EnablePreprocessing() { SetPreprocessingStatus(true); }
    void DisablePreprocessing() { SetPreprocessingStatus(false); }

    // Falls and reacts physically.
    void EnableRagdoll();
    // Held by animation or script.
    void DisableRagdoll();
    // Default projection and preprocessing on every joint; then the ragdoll
    // layer stops colliding with itself (a global setting for that layer).
    void TryFixJitterAndArtifacts();

protected:
    void OnRefresh() override;
    void OnApply() override;

private:
    template <typename F> void ForEachJoint(F&& change);
};

} // namespace sandbox
