#pragma once
// Result of a ray or sphere cast against one collider.

#include "engine/core/math/Vector3.h"
#include "engine/reflect/EnumMembers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;         // world space
    Vector3 normal;        // world space, unit, facing the caster
    float distance = 0.0f; // metres along the cast direction from its origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's attached body, if any
    Transform* transform = nullptr; // the body's transform, else the collider's
};

} // namespace engine

template <> struct engine::EnumMembers<engine::QueryTriggerInteraction> {
    static constexpr EnumMember<engine::QueryTriggerInteraction> list[] = {
        {"UseGlobal", engine::QueryTriggerInteraction::UseGlobal},
        {"Ignore", engine::QueryTriggerInteraction::Ignore},
        {"Collide", engine::QueryTriggerInteraction::Collide}};
};
