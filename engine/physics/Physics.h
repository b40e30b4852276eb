#pragma once
// Static access to the current world's physics: settings, stepping, the layer
// collision matrix and the scene queries. Infinite distances are cast to
// PhysicsWorld::kInfiniteDistance (1e6 m). Ray and sphere casts default to
// every layer but "Ignore Raycast"; overlaps default to every layer.
// Ordering: RaycastAll and SphereCastAll nearest first; overlaps by collider
// creation order. NonAlloc forms keep the first entries of their order, and a
// buffered overlap orders nearest first (the distance from its centre to each
// collider's closest point, ties in creation order), so a full buffer keeps
// what is closest to the query.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr std::uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr std::uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = Mathf::Infinity;
    using QTI = QueryTriggerInteraction;

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // One step of `step` seconds now (for manual stepping with autoSimulation off).
    static void Simulate(float step);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QTI triggers = QTI::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QTI triggers = QTI::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QTI triggers = QTI::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QTI triggers = QTI::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QTI triggers = QTI::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QTI triggers = QTI::UseGlobal);
    // Writes at most results.size() hits, nearest first; returns how many it wrote.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                               float maxDistance = kInfinity,
                               std::uint32_t layerMask = DefaultRaycastLayers,
                               QTI triggers = QTI::UseGlobal);

    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           std::uint32_t layerMask = DefaultRaycastLayers,
                           QTI triggers = QTI::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = kInfinity,
                           std::uint32_t layerMask = DefaultRaycastLayers,
                           QTI triggers = QTI::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius,
                                                 float maxDistance = kInfinity,
                                                 std::uint32_t layerMask = DefaultRaycastLayers,
                                                 QTI triggers = QTI::UseGlobal);

    // A ray from start to end (stopping there).
    static bool Linecast(const Vector3& start, const Vector3& end,
                         std::uint32_t layerMask = DefaultRaycastLayers,
                         QTI triggers = QTI::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         std::uint32_t layerMask = DefaultRaycastLayers,
                         QTI triggers = QTI::UseGlobal);

    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = AllLayers,
                                                QTI triggers = QTI::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             std::uint32_t layerMask = AllLayers,
                                             QTI triggers = QTI::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& center, float radius,
                                     std::span<Collider*> results,
                                     std::uint32_t layerMask = AllLayers,
                                     QTI triggers = QTI::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                  std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion::identity(),
                                  std::uint32_t layerMask = AllLayers,
                                  QTI triggers = QTI::UseGlobal);

    static PhysicsDebugView debugView();

private:
    static PhysicsWorld& World();
};

} // namespace engine
