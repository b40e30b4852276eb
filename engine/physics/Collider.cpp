/*
 * Connects a collider component to its physics world. Enabling adds it to the current world, and
 * queries go through the world held in state_, with fallback answers when there is none.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& Collider::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Collider, Component>("Collider", [](TypeBuilder<Collider>& t) {
            t.Field("center", &Collider::center)
                .Field("isTrigger", &Collider::isTrigger)
                .Field("material", &Collider::material);
        });
    return type;
}

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

// The derived part is already destroyed here, so the removal cannot reach overrides such as
// CreateShape.
Collider::~Collider() {
    if (state_->world) {
        state_->world->RemoveCollider(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (state_->world) {
        // Pending changes are synced first, since they may alter which body this collider belongs
        // to.
        state_->world->SyncToBullet();
    }
    return state_->body;
}

Bounds Collider::bounds() const {
    if (!state_->world) {
        return Bounds(transform().TransformPoint(center), Vector3());
    }
    return state_->world->ColliderBounds(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return state_->world ? state_->world->ClosestPoint(*this, position) : position;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return state_->world &&
           state_->world->RaycastCollider(*this, ray.origin, ray.direction, hit, maxDistance);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
}

// Uses the stored world, not PhysicsWorld::Current(), so removal targets the world that holds the
// collider.
void Collider::OnDisable() {
    if (state_->world) {
        state_->world->RemoveCollider(*this);
    }
}

// A new parent can put a different Rigidbody above this object.
void Collider::OnTransformParentChanged() {
    if (state_->world) {
        state_->world->MarkColliderDirty(*this);
    }
}

// Overrides call this first and then append their own sizes, so the centre leads the key.
void Collider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {center.x, center.y, center.z});
}

void Collider::CheckSize(float value, const char* what) {
    // NaN needs the isfinite test because NaN < 0 is false.
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(std::string(what) + " must be finite and >= 0");
    }
}

} // namespace engine
