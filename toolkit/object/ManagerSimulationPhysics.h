#pragma once
// Steps the physics world itself, one fixed step at a time, and shows the
// registered interpolators between their last two recorded poses.
//
// Each fixed step: before any FixedUpdate, every interpolator is put back to
// the pose the last physics step produced (so FixedUpdate code reads simulated
// poses); after them, the world is advanced by one fixed step and every
// interpolator records the new pose. Each frame: every interpolator is placed
// at lerp = (time - fixedTime) / fixedDeltaTime between its two poses.
// Creating a manager switches automatic physics stepping off for good.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class RigidbodyInterpolationPhysics;

class ManagerSimulationPhysics : public engine::Behaviour {
    ENGINE_COMPONENT(ManagerSimulationPhysics, engine::Behaviour)
public:
    // The manager created last; never cleared (reads empty once destroyed).
    static inline engine::Ref<ManagerSimulationPhysics> Instance;

    // In order of first run; entries of destroyed interpolators read empty
    // until they are removed, and every walk skips them.
    std::vector<engine::Ref<RigidbodyInterpolationPhysics>> Interpolators;

    void Register(RigidbodyInterpolationPhysics& interpolator);
    // Does nothing for an interpolator that is not in the list.
    void Unregister(const RigidbodyInterpolationPhysics& interpolator);

    // The fixed-step sequence, split around the components' FixedUpdate.
    void RevertInterpolators();
    void StepAndRecord();

    void Awake() override;
    void Update() override;
};

} // namespace toolkit
