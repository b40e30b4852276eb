#include "sandbox/world/Ragdoll.h"

#include "engine/physics/ForceMode.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/BlastPush.h"
#include "sandbox/world/RagdollPosition.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& Ragdoll::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<Ragdoll, Behaviour>("Ragdoll", [](engine::TypeBuilder<Ragdoll>& t) {
            t.Field("pivot", &Ragdoll::pivot)
                .Field("puppet", &Ragdoll::puppet)
                .Field("isMoveToCentr", &Ragdoll::isMoveToCentr)
                .Method("Activate", &Ragdoll::Activate)
                .Method("Deactivate", &Ragdoll::Deactivate);
        });
    return type;
}

template <typename F> void Ragdoll::ForEachPart(F&& apply) {
    for (const auto& part : _parts) {
        if (engine::Rigidbody* body = part.get()) {
            apply(*body);
        }
    }
}

// Active below this object: while this object wakes, its children's
// active-in-hierarchy flags are not yet brought up to date, so each object's
// own flag up to this one is what counts.
bool Ragdoll::ActiveBelow(const engine::SceneObject& object) const {
    for (const engine::Transform* t = &object.transform(); t && t != &transform();
         t = t->parent()) {
        if (!t->sceneObject().activeSelf()) {
            return false;
        }
    }
    return true;
}

void Ragdoll::Awake() {
    _parts.clear();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        if (ActiveBelow(body->sceneObject())) {
            _parts.emplace_back(body);
        }
    }
    _startZ = Required(pivot, *this, "pivot").position().z;
}

void Ragdoll::Activate() {
    isMoveToCentr = true;
    // A carried part's velocity is the finger's last jump (the first one, from
    // the spawn pose to the finger, is close to 50 m/s): the release drops the
    // body from rest rather than throwing it into the ground.
    ForEachPart([](engine::Rigidbody& body) {
        if (body.isKinematic) {
            body.isKinematic = false;
            body.SetVelocity(engine::Vector3::zero());
            body.SetAngularVelocity(engine::Vector3::zero());
        }
    });
}

void Ragdoll::Deactivate() {
    isMoveToCentr = false;
    ForEachPart([](engine::Rigidbody& body) { body.isKinematic = true; });
}

void Ragdoll::MovePosition(engine::Vector3 target) {
    // Kinematic parts do not follow a moved parent: the whole body moves with
    // the pivot, or the carry tears the limbs off it until the release.
    const engine::Vector3 offset = target - Required(pivot, *this, "pivot").position();
    ForEachPart([&](engine::Rigidbody& body) { body.MovePosition(body.position() + offset); });
}

void Ragdoll::Explosion(float /*ExplosionForce*/, engine::Vector3 hitPoint, float /*Radius*/) {
    const float push = kExplosionForce * BlastPushSeconds();
    ForEachPart([&](engine::Rigidbody& body) {
        body.AddExplosionForce(push, hitPoint, kExplosionRadius, 0.0f, engine::ForceMode::Impulse);
    });
}

void Ragdoll::AddImpulse(engine::Vector3 direction, float force, float /*randomSeed*/) {
    const engine::Vector3 push = direction * force;
    ChangeVelocity(0.0f);
    ForEachPart([&](engine::Rigidbody& body) {
        body.SetVelocity(engine::Vector3::zero());
        body.AddForce(push, engine::ForceMode::Impulse);
    });
    Required(pivot, *this, "pivot").SetVelocity(push);
}

void Ragdoll::ChangeVelocity(float multiplier) {
    ForEachPart([&](engine::Rigidbody& body) { body.SetVelocity(body.velocity() * multiplier); });
}

void Ragdoll::Block(bool value) {
    Required(pivot, *this, "pivot").isKinematic = value;
}

engine::Vector3 Ragdoll::position() const {
    return Required(pivot, *this, "pivot").position();
}

void Ragdoll::FixedUpdate() {
    engine::Rigidbody& body = Required(pivot, *this, "pivot");
    RagdollPosition::ClearDepthVelocity(body);
    if (!isMoveToCentr) {
        return;
    }
    RagdollPosition::PullToDepth(body, _startZ, kReturnRate);
}

} // namespace sandbox
