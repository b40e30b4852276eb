/*
 * Turns the primary pointer's screen position into a ray or a point in the world through the given
 * camera, keeping no state between calls.
 */
#include "sandbox/world/TapPoint.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {

namespace {
constexpr float kTapRayLength = 1000000.0f;

engine::Vector3 PointerScreenPoint(float depth) {
    const engine::Vector2 pointer = engine::Input::primaryPointerPosition();
    return engine::Vector3(pointer.x, pointer.y, depth);
}
} // namespace

bool TapHitsBackground(const engine::Camera& camera, std::uint32_t layers) {
    engine::RaycastHit hit;
    const engine::Ray ray = camera.ScreenPointToRay(PointerScreenPoint(0.0f));
    // Leaving here on a miss keeps hit.collider from being read when nothing was struck.
    if (!engine::Physics::Raycast(ray, hit, kTapRayLength, layers)) {
        return false;
    }
    return hit.collider->CompareTag("Background");
}

engine::Vector3 PointUnderPointer(const engine::Camera& camera) {
    // A camera at z = -10 gives a depth of 10.
    return camera.ScreenToWorldPoint(PointerScreenPoint(-camera.transform().position().z));
}

} // namespace sandbox
