#pragma once
// Shows an object between its last two physics-step poses. The manager
// records the local pose after every step and places the object by a lerp
// factor each frame; all poses are local to the parent. It touches only the
// transform, and stays registered (also while disabled) from its first run
// until it is destroyed.

#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ManagerSimulationPhysics;

class RigidbodyInterpolationPhysics : public engine::Behaviour {
    ENGINE_COMPONENT(RigidbodyInterpolationPhysics, engine::Behaviour)
public:
    bool InterpolatePosition = true;
    bool InterpolateRotation = false;

    RigidbodyInterpolationPhysics();

    // Previous and current poses both become the present local pose.
    void ResetTransform();
    // Back to the current recorded pose (the flagged parts only).
    void RevertTransform();
    // Current becomes previous; the present local pose becomes current (both parts).
    void UpdateTransform();
    // Between previous and current at `lerp` clamped to [0, 1] (the flagged parts).
    void Interpolate(float lerp);

    void Start() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    engine::Vector3 currentLocalPosition;
    engine::Vector3 previousLocalPosition;
    engine::Quaternion currentLocalRotation{0, 0, 0, 0};
    engine::Quaternion previousLocalRotation{0, 0, 0, 0};
    engine::Ref<ManagerSimulationPhysics> manager_; // the one it registered with
};

} // namespace toolkit
