#pragma once
// Cast sensor: a ray (or a sphere of radius Thickness) each fixed step,
// tracking at most one hit collider. Switching from one collider to another
// raises the old one's exit before the new one's enter, in the same step. An
// optional marker is put on the hit point; disabling hides it and clears the
// record silently.

#include <cstdint>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/scene/Transform.h"
#include "toolkit/object/ObjectCollisionPhysics.h"

namespace toolkit {

class ObjectRaycastPhysics : public ObjectCollisionPhysics {
    ENGINE_COMPONENT(ObjectRaycastPhysics, ObjectCollisionPhysics)
public:
    enum class CastMode {
        Default = 0,            // from the position along forward, MaxDistance long
        TrackDeltaPosition = 1, // along the path moved since the last fixed step
    };
    enum class HitDirectionMode { SameAsTransform = 0, AlongsideNormal = 1, Reflect = 2 };

    std::uint32_t Mask = engine::Physics::AllLayers;
    engine::QueryTriggerInteraction TriggerOption = engine::QueryTriggerInteraction::UseGlobal;
    float Thickness = 0.0f;    // metres; 0 or less casts a thin ray
    float MaxDistance = 50.0f; // metres, in Default mode
    CastMode Mode = CastMode::Default;
    engine::Ref<engine::Transform> HitShot; // optional marker placed on the hit
    HitDirectionMode DirectionMode = HitDirectionMode::SameAsTransform;

    // Metres to the last hit, or MaxDistance when the last cast hit nothing.
    float Distance() const { return hasHit_ ? hit.distance : MaxDistance; }

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    bool Cast();
    void Track();
    void PlaceMarker() const;
    void Fill(CollisionData& data) const;

    engine::Vector3 LastPosition; // world position at the end of the last fixed step
    engine::RaycastHit hit;       // the last cast's result, valid while hasHit_
    bool hasHit_ = false;
};

} // namespace toolkit

template <> struct engine::EnumMembers<toolkit::ObjectRaycastPhysics::CastMode> {
    static constexpr EnumMember<toolkit::ObjectRaycastPhysics::CastMode> list[] = {
        {"Default", toolkit::ObjectRaycastPhysics::CastMode::Default},
        {"TrackDeltaPosition", toolkit::ObjectRaycastPhysics::CastMode::TrackDeltaPosition}};
};

template <> struct engine::EnumMembers<toolkit::ObjectRaycastPhysics::HitDirectionMode> {
    static constexpr EnumMember<toolkit::ObjectRaycastPhysics::HitDirectionMode> list[] = {
        {"SameAsTransform", toolkit::ObjectRaycastPhysics::HitDirectionMode::SameAsTransform},
        {"AlongsideNormal", toolkit::ObjectRaycastPhysics::HitDirectionMode::AlongsideNormal},
        {"Reflect", toolkit::ObjectRaycastPhysics::HitDirectionMode::Reflect}};
};
