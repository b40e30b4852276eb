/*
 * Forwards static calls to the physics system of the current world and keeps no state of its own.
 * Each call looks the world up again, so settings belong to whichever world is current at that
 * moment and don't carry over to another one. The overloads differ only in how they unpack rays,
 * pass the hit output or fill a caller's buffer; the casting and overlap work happens in
 * PhysicsWorld.
 */
#include "engine/physics/Physics.h"

namespace engine {

// Adds the physics system to the current world if it has none yet, so even a getter can create it.
PhysicsWorld& Physics::World() {
    return PhysicsWorld::Current();
}

Vector3 Physics::gravity() {
    return World().gravity();
}
// Throws for non-finite values. Bodies that are in the world and use gravity are woken, since a
// sleeping body would otherwise not react.
void Physics::SetGravity(const Vector3& gravity) {
    World().SetGravity(gravity);
}
bool Physics::autoSimulation() {
    return World().autoSimulation;
}
// Read at each fixed step. Turning it off also stops the smoothing of drawn poses, which relies on
// the fixed-step accumulator.
void Physics::SetAutoSimulation(bool on) {
    World().autoSimulation = on;
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    World().queriesHitTriggers = on;
}
// Throws unless step is finite and above 0. It doesn't look at autoSimulation, so a call while
// that is on adds a step to the automatic ones.
void Physics::Simulate(float step) {
    World().Simulate(step);
}

// Sets the pair in both directions, so the order of the layers doesn't matter. Both must be 0 to
// 31. Existing colliders are refreshed when pending changes are next applied, not inside this
// call.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QTI triggers) {
    // The null pointer stands for the hit output that this overload doesn't offer.
    return World().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, std::uint32_t layerMask, QTI triggers) {
    return World().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, QTI triggers) {
    return World().Raycast(ray.origin, ray.direction, nullptr, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QTI triggers) {
    return World().Raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask, QTI triggers) {
    return World().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QTI triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             std::uint32_t layerMask, QTI triggers) {
    // The span picks the RaycastAll overload that writes into the caller's buffer and returns a
    // count instead of a vector.
    return World().RaycastAll(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                         QTI triggers) {
    return World().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, QTI triggers) {
    return World().SphereCast(ray.origin, radius, ray.direction, &hit, maxDistance, layerMask,
                              triggers);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               std::uint32_t layerMask, QTI triggers) {
    return World().SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask,
                                 triggers);
}

// The length is passed separately to stop the ray at end: from (0,0,0) to (3,4,0) it is 5.
// Swapping the two points reverses the ray, which can change the nearest hit.
bool Physics::Linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask,
                       QTI triggers) {
    return World().Raycast(start, end - start, nullptr, (end - start).magnitude(), layerMask,
                           triggers);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       std::uint32_t layerMask, QTI triggers) {
    return World().Raycast(start, end - start, &hit, (end - start).magnitude(), layerMask,
                           triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              std::uint32_t layerMask, QTI triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, std::uint32_t layerMask,
                                           QTI triggers) {
    return World().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}
int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius,
                                   std::span<Collider*> results, std::uint32_t layerMask,
                                   QTI triggers) {
    return World().OverlapSphere(center, radius, results, layerMask, triggers);
}
int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation,
                                std::uint32_t layerMask, QTI triggers) {
    // The world's overload takes orientation before results, the reverse of this signature.
    return World().OverlapBox(center, halfExtents, orientation, results, layerMask, triggers);
}

// Not a plain read: the world first applies pending changes and syncs to Bullet, so the counts
// include components enabled since the last step.
PhysicsDebugView Physics::debugView() {
    return World().debugView();
}

} // namespace engine
