/*
 * Start looks up the constant force and launches ChangeGravity, which writes a new force at
 * intervals; Update reads that force back each frame and turns the character. The two share only
 * force_ and never call each other. Without that component the sequence keeps waiting its rounds
 * but changes nothing, and Update returns at once.
 */
#include "toolkit/character/CharacterGravityPhysicsExample.h"

#include "engine/core/math/Random.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

using engine::Vector3;

const engine::TypeInfo& CharacterGravityPhysicsExample::StaticType() {
    using C = CharacterGravityPhysicsExample;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "CharacterGravityPhysicsExample", [](engine::TypeBuilder<C>& t) {
            t.Field("GUpdatePeriod", &C::GUpdatePeriod)
                .Field("SlerpPower", &C::SlerpPower)
                .Field("GDirections", &C::GDirections)
                .Property("IgnoreGravity", &C::IgnoreGravity)
                .Property("force", &C::force);
        });
    return type;
}

bool CharacterGravityPhysicsExample::IgnoreGravity() const {
    // The length check keeps Update from normalizing a vector near zero. With the zero entry of
    // GDirections chosen, the character just keeps its last orientation.
    return !force_ || force_->force.magnitude() < 0.1f;
}

void CharacterGravityPhysicsExample::Start() {
    force_ = GetComponent<engine::ConstantForce>();
    StartSequence(ChangeGravity());
}

// The turn is per frame, not scaled by time.
void CharacterGravityPhysicsExample::Update() {
    if (IgnoreGravity()) {
        return;
    }
    const Vector3 up = transform().up();
    // At 0.3, a turn of 90 degrees has 63 left after one frame and 44.1 after two.
    const Vector3 wanted = Vector3::Slerp(up, -force_->force.normalized(), SlerpPower);
    // Multiplied from the left, the turn applies in world space, where both up vectors are
    // measured.
    transform().SetRotation(engine::Quaternion::FromToRotation(up, wanted) *
                            transform().rotation());
}

engine::Sequence CharacterGravityPhysicsExample::ChangeGravity() {
    // Tested again after each wait, so emptying the list ends the sequence for good; Start is its
    // only launch.
    while (!GDirections.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(GDirections.size()));
        if (force_) {
            force_->force = GDirections[static_cast<std::size_t>(index)];
        }
        co_await engine::WaitSeconds{GUpdatePeriod};
    }
}

} // namespace toolkit
