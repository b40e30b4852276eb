/*
 * Each fixed step casts, compares the result with the tracked collider, then places the marker.
 * The pair hit and hasHit_ carries the result from Cast to the later steps and to Distance, so
 * Cast has to run first.
 */
#include "toolkit/object/ObjectRaycastPhysics.h"

#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectRaycastPhysics::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectRaycastPhysics, ObjectCollisionPhysics>(
            "ObjectRaycastPhysics", [](engine::TypeBuilder<ObjectRaycastPhysics>& t) {
                t.Field("Mask", &ObjectRaycastPhysics::Mask)
                    .Field("TriggerOption", &ObjectRaycastPhysics::TriggerOption)
                    .Field("Thickness", &ObjectRaycastPhysics::Thickness)
                    .Field("MaxDistance", &ObjectRaycastPhysics::MaxDistance)
                    .Field("Mode", &ObjectRaycastPhysics::Mode)
                    .Field("HitShot", &ObjectRaycastPhysics::HitShot)
                    .Field("DirectionMode", &ObjectRaycastPhysics::DirectionMode)
                    .Property("Distance", &ObjectRaycastPhysics::Distance);
            });
    return type;
}

void ObjectRaycastPhysics::OnEnable() {
    // Keeps the first path cast from sweeping all the way from where the object was before it was
    // enabled.
    LastPosition = transform().position();
}

void ObjectRaycastPhysics::FixedUpdate() {
    hasHit_ = Cast();
    Track();
    // Replaced only after Cast has used the former position; done earlier, the path would always
    // have length 0.
    LastPosition = transform().position();
    PlaceMarker();
}

void ObjectRaycastPhysics::OnDisable() {
    if (HitShot && HitShot->sceneObject().activeSelf()) {
        HitShot->sceneObject().SetActive(false);
    }
    // With the result reset, Distance gives MaxDistance again while disabled.
    hit = engine::RaycastHit();
    hasHit_ = false;
    Collisions.Clear();
}

bool ObjectRaycastPhysics::Cast() {
    engine::Vector3 origin = transform().position();
    engine::Vector3 direction = transform().forward();
    float length = MaxDistance;
    if (Mode == CastMode::TrackDeltaPosition) {
        direction = origin - LastPosition;
        length = direction.magnitude();
        // Replaced last, because the direction is worked out from the present position. A move
        // from z 0 to z 0.4 casts 0.4 m from z 0.
        origin = LastPosition;
    }
    hit = engine::RaycastHit();
    // This also makes a MaxDistance of 0 or less count as a miss in Default mode.
    if (length <= 0.0f) {
        return false; // the object did not move: nothing to cast along
    }
    if (Thickness > 0.0f) {
        return engine::Physics::SphereCast(origin, Thickness, direction, hit, length, Mask,
                                           TriggerOption);
    }
    return engine::Physics::Raycast(origin, direction, hit, length, Mask, TriggerOption);
}

void ObjectRaycastPhysics::Track() {
    const engine::Ref<engine::Collider> hitCollider(hasHit_ ? hit.collider : nullptr);
    if (hasHit_) {
        if (CollisionData* tracked = Collisions.Find(hitCollider)) {
            // The same collider is still hit: its record is refreshed in place and no event is
            // raised.
            Fill(*tracked);
            return;
        }
    }
    if (!Collisions.empty()) {
        // Reached on a miss or on a different collider. A separate reference is passed, so the
        // argument does not depend on the entry staying in the list.
        EndTouch(engine::Ref<engine::Collider>(Collisions.entries().front().first));
    }
    if (hasHit_) {
        CollisionData& data = Collisions.Add(hitCollider);
        // Filled before the event, so listeners get this cast's values.
        Fill(data);
        RaiseEnter(data);
    }
}

void ObjectRaycastPhysics::Fill(CollisionData& data) const {
    data.Distance = hit.distance;
    data.Normal = hit.normal;
    data.OtherCollider = engine::Ref<engine::Collider>(hit.collider);
    data.Point = hit.point;
}

void ObjectRaycastPhysics::PlaceMarker() const {
    engine::Transform* marker = HitShot.get();
    if (!marker) {
        return;
    }
    engine::SceneObject& markerObject = marker->sceneObject();
    if (!hasHit_) {
        if (markerObject.activeSelf()) {
            markerObject.SetActive(false);
        }
        return;
    }
    if (!markerObject.activeSelf()) {
        markerObject.SetActive(true);
    }
    const engine::Vector3 forward = transform().forward();
    engine::Vector3 facing = forward;
    if (DirectionMode == HitDirectionMode::AlongsideNormal) {
        facing = hit.normal;
    } else if (DirectionMode == HitDirectionMode::Reflect) {
        // Mirrors forward about the surface, given a normal of length 1. Forward (0.6, -0.8, 0) on
        // normal (0, 1, 0) has dot product -0.8 and gives (0.6, 0.8, 0).
        facing = forward - hit.normal * (2.0f * engine::Vector3::Dot(forward, hit.normal));
    }
    marker->SetPositionAndRotation(hit.point, engine::Quaternion::LookRotation(facing));
}

} // namespace toolkit
