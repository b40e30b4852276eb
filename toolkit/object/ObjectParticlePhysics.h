#pragma once
// Particle sensor: an enter event per collision record of this object's
// particle system. Records are not kept and no exit event is ever raised, so
// IsColliding stays false.

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "toolkit/object/ObjectCollisionPhysics.h"

namespace toolkit {

class ObjectParticlePhysics : public ObjectCollisionPhysics {
    ENGINE_COMPONENT(ObjectParticlePhysics, ObjectCollisionPhysics)
public:
    void Start() override;
    void OnParticleCollision(engine::SceneObject& other) override;

private:
    engine::Ref<engine::ParticleSystem> particleSystem_;  // on the same object
    std::vector<engine::ParticleCollisionEvent> records_; // reused for every collision
};

} // namespace toolkit
