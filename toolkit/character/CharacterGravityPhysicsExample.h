#pragma once
// A demonstration of changing gravity: every GUpdatePeriod seconds a constant force on the
// character points along a random entry of GDirections, and each frame the character's up axis
// turns a fraction of the way toward the opposite of that force.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/ConstantForce.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class CharacterGravityPhysicsExample : public engine::Behaviour {
    ENGINE_COMPONENT(CharacterGravityPhysicsExample, engine::Behaviour)
public:
    float GUpdatePeriod = 3.0f; // seconds between changes
    float SlerpPower = 0.3f;    // fraction of the remaining turn per frame
    std::vector<engine::Vector3> GDirections = {{0, 0, 0},    {1000, 0, 0},  {-1000, 0, 0},
                                                {0, 1000, 0}, {0, -1000, 0}, {0, 0, 1000},
                                                {0, 0, -1000}};

    // True while the constant force is shorter than 0.1.
    bool IgnoreGravity() const;
    engine::Ref<engine::ConstantForce> force() const { return force_; }

    void Start() override;
    void Update() override;

private:
    engine::Sequence ChangeGravity();

    engine::Ref<engine::ConstantForce> force_; // on the same object, found at first run
};

} // namespace toolkit
