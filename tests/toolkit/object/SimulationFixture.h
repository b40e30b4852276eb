#pragma once
// A toolkit world with a simulation manager, and a component that moves its
// object by a fixed offset every fixed step (a code-driven "physics" pose
// that makes interpolation results exact).

#include "engine/scene/Transform.h"
#include "tests/toolkit/object/ToolkitWorldFixture.h"
#include "toolkit/object/ManagerSimulationPhysics.h"
#include "toolkit/object/RigidbodyInterpolationPhysics.h"

namespace toolkit::testing {

class FixedStepMover : public engine::Behaviour {
    ENGINE_COMPONENT(FixedStepMover, engine::Behaviour)
public:
    engine::Vector3 step;            // metres per fixed step, local space
    engine::Quaternion turn;         // rotation per fixed step
    engine::Vector3 seenAtFixedStep; // local position when its FixedUpdate ran

    void FixedUpdate() override {
        seenAtFixedStep = transform().localPosition();
        transform().SetLocalPosition(transform().localPosition() + step);
        transform().SetLocalRotation(transform().localRotation() * turn);
    }
};

inline const engine::TypeInfo& FixedStepMover::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<FixedStepMover, engine::Behaviour>("FixedStepMover");
    return type;
}

class SimulationFixture : public ToolkitWorldFixture {
protected:
    // An interpolated object that moves by `step` (and turns by `turn`) each fixed step.
    RigidbodyInterpolationPhysics&
    AddMoving(const std::string& name, const engine::Vector3& step,
              const engine::Quaternion& turn = engine::Quaternion::identity()) {
        auto& object = scene().CreateObject(name);
        auto& mover = object.AddComponent<FixedStepMover>();
        mover.step = step;
        mover.turn = turn;
        return object.AddComponent<RigidbodyInterpolationPhysics>();
    }

    ManagerSimulationPhysics& manager =
        scene().CreateObject("Manager").AddComponent<ManagerSimulationPhysics>();
};

} // namespace toolkit::testing
