/*
 * Carries out what other systems ask of a prop: freezing, turning, dragging, damage and deletion.
 * Body steps go through Body() and do nothing once the body is gone, while steps on the transform
 * throw if none was stored. The z of originalRigidbodyPos is the plane shared by MoveRB and
 * FixedUpdate: both steer the body back to it by setting velocity. Initialize must run before
 * Delete, because it hands the registry on to the destroyer.
 */
#include "sandbox/world/ObjectController.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/IDemageble.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/SceneObjects.h"

namespace sandbox {

const engine::TypeInfo& ObjectController::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectController, Behaviour>(
        "ObjectController", [](engine::TypeBuilder<ObjectController>& t) {
            t.Field("_objectDestroyer", &ObjectController::_objectDestroyer)
                .Field("rigidbody", &ObjectController::rigidbody)
                .Field("_underminer", &ObjectController::_underminer)
                .Field("_transform", &ObjectController::_transform)
                .Field("originalRigidbodyPos", &ObjectController::originalRigidbodyPos)
                .Field("forceAmount", &ObjectController::forceAmount)
                .Field("boxColliders", &ObjectController::boxColliders)
                .Field("isFreez", &ObjectController::isFreez)
                .Property("frozen", &ObjectController::frozen)
                .Property("kinematic", &ObjectController::kinematic)
                .Method("OnFreeze", &ObjectController::OnFreeze)
                .Method("Freeze", &ObjectController::Freeze)
                .Method("UnFreeze", &ObjectController::UnFreeze)
                .Method("Fleep", &ObjectController::Fleep)
                .Method("Delete", &ObjectController::Delete)
                .Method("RefreshSettings", &ObjectController::RefreshSettings);
        });
    return type;
}

void ObjectController::Initialize(SceneObjects& sceneObjects) {
    _sceneObjects = &sceneObjects;
    if (!_objectDestroyer) {
        throw std::logic_error("ObjectController on \"" + name() + "\" has no _objectDestroyer");
    }
    _objectDestroyer->Initialize(sceneObjects);
}

// Only this toggle changes isFreez. Calling Freeze or UnFreeze directly alters the body and leaves
// the flag as it was, so frozen() and kinematic() can differ.
bool ObjectController::OnFreeze() {
    const bool wasFrozen = isFreez;
    isFreez = !isFreez;
    if (wasFrozen) {
        UnFreeze();
    } else {
        Freeze();
    }
    return isFreez;
}

void ObjectController::Freeze() {
    SetKinematic(true);
    SetGravity(false);
}

void ObjectController::UnFreeze() {
    SetKinematic(false);
    SetGravity(true);
}

void ObjectController::SetKinematic(bool status) {
    if (engine::Rigidbody* body = Body()) {
        body->isKinematic = status;
    }
}

void ObjectController::SetGravity(bool status) {
    if (engine::Rigidbody* body = Body()) {
        body->useGravity = status;
    }
}

bool ObjectController::kinematic() const {
    const engine::Rigidbody* body = Body();
    return body && body->isKinematic;
}

engine::Transform& ObjectController::OwnTransform() const {
    if (!_transform) {
        throw std::logic_error("ObjectController on \"" + name() +
                               "\" has no _transform (run RefreshSettings on the template)");
    }
    return *_transform;
}

// A yaw of 30 becomes -150, the same heading as 210 degrees; the x and z angles are kept.
void ObjectController::Fleep() {
    engine::Transform& own = OwnTransform();
    const engine::Vector3 euler = own.eulerAngles();
    own.SetEulerAngles({euler.x, euler.y - 180.0f, euler.z});
}

void ObjectController::Delete() {
    if (!_objectDestroyer) {
        throw std::logic_error("ObjectController on \"" + name() + "\" has no _objectDestroyer");
    }
    _objectDestroyer->DestroyObject();
}

// Velocity is offset times forceAmount times the frame time. With the default gain 5 and a 0.02 s
// frame, a target 2 m away in x gives 2 * 0.1 = 0.2 m/s.
void ObjectController::MoveRB(engine::Vector3 originalScreenTargetPosition) {
    engine::Rigidbody* body = Body();
    if (!body) {
        return;
    }
    const engine::Vector3 position = OwnTransform().position();
    // The target's own z is ignored; depth comes from the spawn plane.
    const engine::Vector3 offset(originalScreenTargetPosition.x - position.x,
                                 originalScreenTargetPosition.y - position.y,
                                 originalRigidbodyPos.z - position.z);
    body->SetVelocity(offset * (forceAmount * engine::Time::deltaTime()));
}

void ObjectController::Move(engine::Vector2 axis) {
    engine::Transform& own = OwnTransform();
    const engine::Vector3 current = own.position();
    const engine::Vector3 target(axis.x, axis.y, current.z);
    // At a fixed step of 0.02 s the factor is 0.2, so a prop at x 0 with a target of x 5 moves to
    // x 1. The clamp keeps a long step from overshooting the target.
    const float t = engine::Mathf::Clamp01(engine::Time::fixedDeltaTime() * kMoveSpeed);
    own.SetPosition(current + (target - current) * t);
}

void ObjectController::DoExplosion(engine::Vector3 direction, float force, float randomSeed) {
    // _underminer is held as a plain component, so the cast finds out whether it takes impulses;
    // an empty or unrelated one is skipped.
    if (auto* underminer = dynamic_cast<IDemageble*>(_underminer.get())) {
        underminer->AddImpulse(direction, force, randomSeed);
    }
}

// The damage amount and the hit point play no part: a shot only pushes the body along the ray,
// whatever its strength.
void ObjectController::ApplyDamage(float, const engine::Ray& direction, const engine::RaycastHit&) {
    if (engine::Rigidbody* body = Body()) {
        body->AddForce(direction.direction * kShotImpulse, engine::ForceMode::Impulse);
    }
}

// Damage without a direction has nothing to push along, so it leaves the prop unchanged.
void ObjectController::ApplyDamage(float) {}

void ObjectController::TransparentMode(bool state) {
    for (const auto& collider : boxColliders) {
        if (collider) {
            collider->isTrigger = state;
        }
    }
}

// Returns nothing; it moves the plane that MoveRB and FixedUpdate pull towards. A y of 1.0 gives z
// -2.8, while exactly 1.8 gives 0.
void ObjectController::GetPositionZ(float y) {
    originalRigidbodyPos.z = y < kLowSpawnHeight ? kLowSpawnZ : 0.0f;
}

void ObjectController::RefreshSettings() {
    _transform = &transform();
    // Clearing first keeps a repeated run from listing the same colliders twice.
    boxColliders.clear();
    for (engine::BoxCollider* collider : GetComponents<engine::BoxCollider>()) {
        boxColliders.emplace_back(collider);
    }
}

// Each enable takes the current position as the new spawn point, replacing a z set earlier by
// GetPositionZ.
void ObjectController::OnEnable() {
    originalRigidbodyPos = transform().position();
}

void ObjectController::FixedUpdate() {
    engine::Rigidbody* body = Body();
    // A frozen prop is left where it is, and one that fell asleep off the plane is not pulled
    // until it wakes.
    if (!body || body->isKinematic || body->IsSleeping()) {
        return;
    }
    // A body at z -0.4 with its plane at 0 has offset 0.4 and gets 2 m/s in z. Over a 0.02 s step
    // that covers 0.04 m, a tenth of the gap, so the return slows as it nears the plane.
    const float offset = originalRigidbodyPos.z - body->position().z;
    if (std::abs(offset) < kPlaneTolerance) {
        return;
    }
    // The pull is a velocity, so a neighbour in the way stops it instead of being pushed
    // through, and a prop it cannot move further still falls asleep there. It also stops the
    // turning out of the plane, as holding a prop does: a ball would otherwise keep the spin
    // it rolled back with and roll past the plane, to and fro for ever.
    const engine::Vector3 velocity = body->velocity();
    body->SetVelocity({velocity.x, velocity.y, offset * kReturnRate});
    body->SetAngularVelocity({0.0f, 0.0f, body->angularVelocity().z});
}

// Ends the mode begun by TransparentMode(true): once a collider leaves, the boxes are solid again.
void ObjectController::OnTriggerExit(engine::Collider& other) {
    engine::Log::Debug(other.sceneObject().name());
    TransparentMode(false);
}

} // namespace sandbox
