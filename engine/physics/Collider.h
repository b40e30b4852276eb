#pragma once
// Base of the 3D colliders. A collider joins the nearest enabled Rigidbody at
// or above its object (its attached body) as part of that body's compound
// shape; without one it is static. Triggers never push: each is its own
// collision object that follows its body. Field changes are picked up before
// the next step or query.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct Access;
struct ColliderState;
} // namespace detail

class Collider : public Component {
    ENGINE_COMPONENT(Collider, Component)
public:
    Vector3 center; // metres, in the object's local (scaled) space
    bool isTrigger = false;
    std::string material; // PhysicMaterial name; "" for the default material

    Collider();
    ~Collider() override;

    // The body this collider belongs to (nearest enabled Rigidbody at or above), if any.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned box around the collider (zero size while not in the world).
    Bounds bounds() const;
    // The point of the collider nearest to `position` (world space); `position` itself when inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    // Casts against this collider alone; maxDistance in metres (infinite: 1e6).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Bullet shape of the collider at `scale` (the object's lossy scale), centred on its own
    // origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Values that shape the collider; a change rebuilds it.
    virtual void AppendShapeKey(std::vector<float>& key) const;
    // Volume (m^3) at `scale`, weighting the body's centre of mass.
    virtual float Volume(const Vector3& scale) const = 0;
    // Radius (metres) of a sphere that fits inside the collider at `scale` (swept sphere for CCD).
    virtual float InnerRadius(const Vector3& scale) const = 0;

protected:
    // Throws std::invalid_argument naming `what` unless value is finite and >= 0.
    static void CheckSize(float value, const char* what);

private:
    friend struct detail::Access;
    detail::ColliderState& state() const { return *state_; }
    std::unique_ptr<detail::ColliderState> state_;
};

} // namespace engine
