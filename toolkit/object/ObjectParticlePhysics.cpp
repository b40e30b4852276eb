/*
 * Passes each collision record of the particle system on to the base class's RaiseEnter. Start has
 * to find the system first, as OnParticleCollision throws without one. Three records raise three
 * events, even for the same collider.
 */
#include "toolkit/object/ObjectParticlePhysics.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectParticlePhysics::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectParticlePhysics, ObjectCollisionPhysics>(
            "ObjectParticlePhysics");
    return type;
}

void ObjectParticlePhysics::Start() {
    particleSystem_ = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    records_.clear();
}

void ObjectParticlePhysics::OnParticleCollision(engine::SceneObject& other) {
    engine::ParticleSystem* particles = particleSystem_.get();
    if (!particles) {
        throw std::logic_error("ObjectParticlePhysics on \"" + name() +
                               "\" needs a ParticleSystem on the same object");
    }
    records_ = particles->CollisionEvents(other);
    for (const engine::ParticleCollisionEvent& record : records_) {
        // Only the collider and the point come from the record; the other members keep their
        // initial values.
        CollisionData data;
        data.OtherCollider = engine::Ref<engine::Collider>(record.collider);
        data.Point = record.intersection;
        RaiseEnter(data);
    }
}

} // namespace toolkit
