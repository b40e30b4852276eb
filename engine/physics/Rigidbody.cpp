/*
 * Gives code a force, velocity and pose interface to the one Bullet body kept in the component's
 * BodyState. Velocities, pose reads and forces go through LiveBody, which has the PhysicsWorld
 * sync before handing the body out. Position and rotation writes go to the transform instead and
 * reach Bullet when the world syncs transforms, while MovePosition and MoveRotation only store
 * targets in the state. Without a live body, forces do nothing and reads give zero velocity or the
 * transform's pose.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;

namespace {

// Throws before the value is stored or applied: a single NaN handed to Bullet would spread through
// the solver to the bodies in contact with this one.
void CheckFinite(const Vector3& v, const char* name) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        throw std::invalid_argument(std::string(name) + " must be finite");
    }
}

void CheckFinite(float v, const char* name) {
    if (!std::isfinite(v)) {
        throw std::invalid_argument(std::string(name) + " must be finite");
    }
}

// A factor of 0 drops an axis and 1 keeps it: (3, 4, 5) with (1, 0, 1) gives (3, 0, 5). Bullet's
// velocity setters do not apply the factor themselves.
Vector3 Mask(const Vector3& v, const btVector3& factor) {
    return {v.x * factor.x(), v.y * factor.y(), v.z * factor.z()};
}

// A sleeping body holds still, so only a change is worth waking it for.
void WakeIfChanged(btRigidBody& body, const btVector3& current, const btVector3& next) {
    // The comparison is exact, so code that writes the same zero velocity every frame does not
    // keep a resting body awake.
    if (body.getActivationState() == ISLAND_SLEEPING && current != next) {
        body.activate(true);
    }
}

} // namespace

const TypeInfo& Rigidbody::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Rigidbody, Component>("Rigidbody", [](TypeBuilder<Rigidbody>& t) {
            // Fields expose the raw members, so a mass set this way bypasses SetMass and its
            // checks; ClampedMass guards against that. Properties go through their setters, and
            // one without a setter is read-only.
            t.Field("mass", &Rigidbody::mass)
                .Field("drag", &Rigidbody::drag)
                .Field("angularDrag", &Rigidbody::angularDrag)
                .Field("useGravity", &Rigidbody::useGravity)
                .Field("isKinematic", &Rigidbody::isKinematic)
                .Field("constraints", &Rigidbody::constraints)
                .Field("interpolation", &Rigidbody::interpolation)
                .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
                .Field("solverIterations", &Rigidbody::solverIterations)
                .Field("solverVelocityIterations", &Rigidbody::solverVelocityIterations)
                .Field("detectCollisions", &Rigidbody::detectCollisions)
                .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
                .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
                .Property("angularVelocity", &Rigidbody::angularVelocity,
                          &Rigidbody::SetAngularVelocity)
                .Property("position", &Rigidbody::position, &Rigidbody::SetPosition)
                .Property("rotation", &Rigidbody::rotation, &Rigidbody::SetRotation)
                .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass)
                .Property("worldCenterOfMass", &Rigidbody::worldCenterOfMass)
                .Method("Sleep", &Rigidbody::Sleep)
                .Method("WakeUp", &Rigidbody::WakeUp);
        });
    return type;
}

// The state is made with the component, so the methods can test state_->world without first
// testing state_.
Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
    // A world that still holds this body must let go of it before the state and its Bullet body
    // are freed.
    if (state_->world) {
        state_->world->RemoveBody(*this);
    }
}

btRigidBody* Rigidbody::LiveBody() const {
    if (!state_->world) {
        return nullptr;
    }
    // Sync before reading inWorld: a body added since the last pass can enter Bullet here, and a
    // test made earlier would miss it.
    state_->world->SyncToBullet();
    return state_->inWorld ? state_->body.get() : nullptr;
}

float Rigidbody::ClampedMass() const {
    // Zero, negative, NaN and infinite masses all become the minimum, so an infinite mass does not
    // mean an immovable body.
    return std::isfinite(mass) && mass > kMinimumMass ? mass : kMinimumMass;
}

void Rigidbody::SetMass(float kilograms) {
    CheckFinite(kilograms, "mass");
    // Only the field changes; the Bullet body takes the new mass when the world next applies field
    // edits.
    mass = kilograms < kMinimumMass ? kMinimumMass : kilograms;
}

Vector3 Rigidbody::velocity() const {
    const btRigidBody* body = LiveBody();
    return body ? FromBt(body->getLinearVelocity()) : Vector3();
}

void Rigidbody::SetVelocity(const Vector3& value) {
    CheckFinite(value, "velocity");
    if (btRigidBody* body = LiveBody()) {
        // Masked before the comparison, so a push along a locked axis alone is no change and
        // leaves a sleeping body asleep.
        const btVector3 velocity = ToBt(Mask(value, body->getLinearFactor()));
        WakeIfChanged(*body, body->getLinearVelocity(), velocity);
        body->setLinearVelocity(velocity);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = LiveBody();
    return body ? FromBt(body->getAngularVelocity()) : Vector3();
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    CheckFinite(value, "angularVelocity");
    if (btRigidBody* body = LiveBody()) {
        // Bullet keeps angular velocity in world space, so the factor locks world axes here, not
        // the body's own.
        const btVector3 velocity = ToBt(Mask(value, body->getAngularFactor()));
        WakeIfChanged(*body, body->getAngularVelocity(), velocity);
        body->setAngularVelocity(velocity);
    }
}

Vector3 Rigidbody::position() const {
    const btRigidBody* body = LiveBody();
    if (!body) {
        return transform().position();
    }
    // Bullet's frame has its origin at the centre of mass, so the offset is turned into world axes
    // and taken off. With the origin at (0, 3, 0) and offset (0, 1, 0), an unturned body is at (0,
    // 2, 0); turned 180 degrees about z it is at (0, 4, 0).
    const btTransform& frame = body->getWorldTransform();
    return FromBt(frame.getOrigin()) - FromBt(frame.getRotation()) * state_->comOffset;
}

void Rigidbody::SetPosition(const Vector3& value) {
    CheckFinite(value, "position");
    transform().SetPosition(value);
}

Quaternion Rigidbody::rotation() const {
    const btRigidBody* body = LiveBody();
    return body ? FromBt(body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetRotation(const Quaternion& value) {
    CheckFinite(Vector3(value.x, value.y, value.z), "rotation");
    CheckFinite(value.w, "rotation");
    // Callers may pass any length, but a rotation needs a unit quaternion: (0, 0, 0, 2) is stored
    // as (0, 0, 0, 1).
    transform().SetRotation(value.normalized());
}

Vector3 Rigidbody::centerOfMass() const {
    if (state_->explicitCenterOfMass) {
        return *state_->explicitCenterOfMass;
    }
    // Called for its sync alone, so that comOffset reflects components that have just joined.
    LiveBody();
    // comOffset is in world units along the body's axes; undo the scale.
    const Vector3 scale = transform().lossyScale();
    const Vector3 offset = state_->comOffset;
    // An offset of 3 at scale 2 gives 1.5; a flattened axis gives 0 instead of dividing by zero.
    const auto unscale = [](float v, float s) {
        return s != 0.0f ? v / s : 0.0f;
    };
    return {unscale(offset.x, scale.x), unscale(offset.y, scale.y), unscale(offset.z, scale.z)};
}

void Rigidbody::SetCenterOfMass(const Vector3& localCenter) {
    CheckFinite(localCenter, "centerOfMass");
    state_->explicitCenterOfMass = localCenter;
    // Both marks matter: this one tells which body needs its shape rebuilt, and the world's makes
    // it run the pass that looks. Without a world the flag simply stays set.
    state_->shapeDirty = true;
    if (state_->world) {
        state_->world->MarkStructureDirty();
    }
}

void Rigidbody::ResetCenterOfMass() {
    state_->explicitCenterOfMass.reset();
    state_->shapeDirty = true;
    if (state_->world) {
        state_->world->MarkStructureDirty();
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const btRigidBody* body = LiveBody();
    return body ? FromBt(body->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::MovePosition(const Vector3& target) {
    CheckFinite(target, "position");
    // Nothing moves yet, and a later call before the step replaces this target.
    state_->movePosition = target;
}

void Rigidbody::MoveRotation(const Quaternion& target) {
    CheckFinite(Vector3(target.x, target.y, target.z), "rotation");
    CheckFinite(target.w, "rotation");
    state_->moveRotation = target.normalized();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    CheckFinite(force, "force");
    btRigidBody* body = LiveBody();
    if (!body || isKinematic) {
        return;
    }
    // Bullet divides by mass, so multiplying first cancels it: an acceleration of 5 on mass 2
    // becomes a force of 10, and 10 / 2 is 5 again. Forces build up until the step, while impulses
    // change the velocity at once.
    const float m = ClampedMass();
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        body->applyCentralForce(ToBt(force * m));
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        body->applyCentralImpulse(ToBt(force * m));
        break;
    }
    // Bullet's apply calls do not wake a body, so a sleeping one would otherwise stay put. Even a
    // zero force wakes it.
    body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    CheckFinite(force, "force");
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    CheckFinite(torque, "torque");
    btRigidBody* body = LiveBody();
    if (!body || isKinematic) {
        return;
    }
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Angular acceleration to torque: the world inertia, axis by axis of the
        // body's principal frame (locked axes have zero inverse inertia).
        const btMatrix3x3& basis = body->getWorldTransform().getBasis();
        // The transpose of a rotation matrix is its inverse, so this takes the world vector into
        // the body's axes.
        const btVector3 local = basis.transpose() * t;
        const btVector3 inverse = body->getInvInertiaDiagLocal();
        // An inverse inertia of 0.5 means inertia 2, so an angular acceleration of 3 needs a
        // torque of 6; a locked axis gets none.
        const auto inertia = [](float inv) {
            return inv > 0.0f ? 1.0f / inv : 0.0f;
        };
        t = basis * btVector3(local.x() * inertia(inverse.x()), local.y() * inertia(inverse.y()),
                              local.z() * inertia(inverse.z()));
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyTorque(t);
    } else {
        body->applyTorqueImpulse(t);
    }
    body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    CheckFinite(torque, "torque");
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    CheckFinite(force, "force");
    CheckFinite(position, "position");
    btRigidBody* body = LiveBody();
    if (!body || isKinematic) {
        return;
    }
    // Bullet wants the arm from the centre of mass in world axes; a zero arm gives no spin.
    const btVector3 rel = ToBt(position) - body->getCenterOfMassPosition();
    const float m = ClampedMass();
    switch (mode) {
    case ForceMode::Force:
        body->applyForce(ToBt(force), rel);
        break;
    case ForceMode::Acceleration:
        body->applyForce(ToBt(force * m), rel);
        break;
    case ForceMode::Impulse:
        body->applyImpulse(ToBt(force), rel);
        break;
    case ForceMode::VelocityChange:
        body->applyImpulse(ToBt(force * m), rel);
        break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    CheckFinite(explosionForce, "explosionForce");
    CheckFinite(explosionPosition, "explosionPosition");
    CheckFinite(explosionRadius, "explosionRadius");
    CheckFinite(upwardsModifier, "upwardsModifier");
    if (explosionRadius < 0.0f) {
        throw std::invalid_argument("explosionRadius must be >= 0");
    }
    btRigidBody* body = LiveBody();
    if (!body || isKinematic) {
        return;
    }
    // The closest point of the body's solid colliders (the centre of mass without any).
    Vector3 closest = worldCenterOfMass();
    float distance = Vector3::Distance(closest, explosionPosition);
    // A copy, so that appending below leaves the actor's own list alone.
    std::vector<Collider*> colliders = state_->actor.children;
    if (state_->actor.single) {
        colliders.push_back(state_->actor.single);
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Vector3 point = colliders[i]->ClosestPoint(explosionPosition);
        const float d = Vector3::Distance(point, explosionPosition);
        // The first collider replaces the centre of mass even when it is farther away; after that
        // only a nearer one wins.
        if (i == 0 || d < distance) {
            closest = point;
            distance = d;
        }
    }
    if (explosionRadius > 0.0f && distance >= explosionRadius) {
        return;
    }
    // With radius 4, a distance of 1 keeps 0.75 of the force. A radius of 0 means no limit and no
    // falloff.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Lowering the origin tilts the push upwards without changing the falloff, which uses the real
    // position. For a blast at zero, closest point (2, 0, 0) and modifier 2, the push runs along
    // (2, 2, 0), 45 degrees up.
    const Vector3 origin = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 direction = (closest - origin).normalized();
    if (direction == Vector3::zero()) {
        direction = (worldCenterOfMass() - origin).normalized();
    }
    if (direction == Vector3::zero()) {
        direction = Vector3::up(); // inside at the very centre: straight up
    }
    AddForceAtPosition(direction * (explosionForce * falloff), closest, mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    CheckFinite(worldPoint, "worldPoint");
    const btRigidBody* body = LiveBody();
    // Adds the spin's share to the linear velocity: turning at (0, 0, 2), a point at arm (1, 0, 0)
    // gains (0, 2, 0).
    return body ? FromBt(body->getVelocityInLocalPoint(ToBt(worldPoint) -
                                                       body->getCenterOfMassPosition()))
                : Vector3();
}

void Rigidbody::Sleep() {
    if (btRigidBody* body = LiveBody(); body && !isKinematic) {
        // Cleared first, or the body would carry on with its old motion when next woken.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = LiveBody()) {
        // This also restarts Bullet's sleep timer, so a body about to doze off gets its full time
        // again.
        body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = LiveBody();
    return body && !isKinematic && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Uses the world recorded in the state, not Current(), which could be another world or create
    // physics just to leave it.
    if (state_->world) {
        state_->world->RemoveBody(*this);
    }
}

void Rigidbody::OnTransformParentChanged() {
    if (state_->world) {
        // A new parent can change the world scale that comOffset is measured in, and also the
        // parents-first order in which poses are written.
        state_->shapeDirty = true;
        state_->world->MarkOrderDirty();
    }
}

} // namespace engine
