#pragma once
// The physics of one World over a Bullet dynamics world. Created on first use
// (World::Current().GetOrAddSystem<PhysicsWorld>()) when the first body,
// collider or joint wakes.
//
// One step (FixedStep with automatic stepping, or Simulate):
//  1. pending changes are applied: colliders, bodies and joints added, removed
//     or edited since the last step are rebuilt;
//  2. transforms moved by code (Transform::hasChanged) move their bodies;
//     kinematic targets of MovePosition/MoveRotation are set;
//  3. one Bullet step of exactly `step` seconds (drag and drives are applied,
//     and every body's velocity is recorded, just before the solver);
//  4. joints over their break force or torque are removed; joints with
//     projection put bodies that strayed too far back;
//  5. dynamic bodies' poses are written to their transforms, parents first;
//  6. contact and trigger begin/continue/end notifications, in order of the
//     colliders' creation (lower instance id first), then joint breaks.
// Queries first apply pending changes and transform moves, so they see the
// scene as code left it. A collider or body that leaves (disabled, destroyed)
// leaves Bullet at once and rebuilds only the body it belonged to; the
// world-wide pass waits for the next step or a query after other changes.
//
// Interpolation: after the frame's fixed steps (automatic stepping only), the
// transform of a body with interpolation shows the pose blended between its
// poses before and after the last step by the world's fixedStepFraction
// (Interpolate), or the pose its velocities predict that far past the last
// step (Extrapolate). Bullet keeps the exact pose, which Rigidbody::position()
// reads; a transform moved by code still teleports the body.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/WorldSystem.h"

class btCollisionShape;
class btTransform;

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class World;
struct Collision;
struct ContactEvent;
namespace detail {
struct Access;
}

// Counts for tests and the state dump.
struct PhysicsDebugView {
    int bodies = 0;          // dynamic and kinematic
    int activeBodies = 0;    // awake dynamic bodies
    int staticColliders = 0; // solid colliders without a body
    int triggers = 0;
    int contacts = 0;            // touching collider pairs (solid)
    int triggerPairs = 0;        // overlapping trigger pairs
    int constraints = 0;         // joints in the world
    int constraintsInSolver = 0; // of those, the ones the solver runs
};

class PhysicsWorld : public WorldSystem {
public:
    static constexpr float kInfiniteDistance = 1e6f; // metres; casts "without limit" stop here
    static constexpr float kTouchSlop = 0.005f;      // metres; points closer than this are touching

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's physics, created on first use (asserts that a world exists).
    static PhysicsWorld& Current();

    int order() const override { return -100; }
    void FixedStep(World& world) override;
    // The first hook after the fixed steps: interpolated bodies show their drawn poses.
    void PointerEvents(World& world) override;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool autoSimulation = true;
    bool queriesHitTriggers = true;
    // One step of `step` seconds (> 0), whatever autoSimulation says.
    void Simulate(float step);

    // Layer collision matrix (symmetric).
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    std::uint32_t LayerCollisionMask(int layer) const {
        return layerMasks_[static_cast<std::size_t>(layer)];
    }

    // Queries. Directions need not be unit length (zero: nothing is hit).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                 float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    // Every hit, nearest first (ties: lower collider instance id first), one per collider.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, std::uint32_t layerMask,
                                       QueryTriggerInteraction triggers);
    // The first results.size() of those, allocating nothing; returns how many it wrote.
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                   float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                    float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius,
                                          const Vector3& direction, float maxDistance,
                                          std::uint32_t layerMask,
                                          QueryTriggerInteraction triggers);
    // Colliders touching or inside the volume, in order of creation (lower instance id first).
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation, std::uint32_t layerMask,
                                      QueryTriggerInteraction triggers);
    // The same into `results`, allocating nothing, but nearest first (the distance from
    // `center` to each collider's closest point, ties in creation order): the nearest
    // results.size() colliders. Returns how many it wrote.
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                   std::span<Collider*> results, std::uint32_t layerMask,
                   QueryTriggerInteraction triggers);

    // Where an overlap query or a cast keeps what it finds (defined by the physics layer).
    struct OverlapSink;
    struct HitSink;

    PhysicsDebugView debugView();

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkColliderDirty(Collider& collider);
    void MarkOrderDirty();
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // Before queries and reads: applies added or re-parented components at once
    // (removed ones leave when they go), and transform moves once per frame or
    // fixed step (SyncTransforms forces it). Field edits of existing components
    // wait for the next step.
    void SyncToBullet();
    void SyncTransforms();
    // A component was added, removed or reshaped outside the polled fields.
    void MarkStructureDirty() { structureDirty_ = true; }
    // Per-collider queries behind Collider's operations.
    Vector3 ClosestPoint(const Collider& collider, const Vector3& point);
    bool RaycastCollider(const Collider& collider, const Vector3& origin, const Vector3& direction,
                         RaycastHit& hit, float maxDistance);
    Bounds ColliderBounds(const Collider& collider);

    float lastStep() const { return lastStep_; }

private:
    friend struct detail::Access;
    struct Impl;

    void ApplyPendingChanges();
    void RebuildCollider(Collider& collider, Rigidbody* body, const std::vector<float>& key);
    // Applies the body's fields (reverting non-finite ones) and, when marked, rebuilds its shape.
    void SyncBody(Rigidbody& body);
    // Broadphase group and mask of an object on `layer` (none when it does not collide).
    struct CollisionFilter {
        int group;
        int mask;
    };
    CollisionFilter FilterOf(int layer, bool collides) const;
    // Syncs one body and the joints that its change left dirty, leaving the rest for the step.
    void ResyncBody(Rigidbody& body);
    void SyncDirtyJoints();
    // Joins the components registered since the last pass, and the bodies they
    // touch, when nothing else is pending.
    void JoinArrivals();
    void RebuildBodyShape(Rigidbody& body);
    void SyncJoint(Joint& joint);
    void BuildJoint(Joint& joint);
    void PushTransforms();
    void PullTransforms();
    void RememberPoses();
    void ShowDrawnPoses(float fraction);
    // Writes `frame` (a Bullet body frame) to the body's transform, clearing the move flags.
    void WritePose(Rigidbody& body, const btTransform& frame);
    // A body showing a drawn pose gets its exact pose back before anything reads its transform.
    void ShowExactPose(Rigidbody& body);
    void MoveTriggers();
    void CheckJointBreaks();
    void ClearJointFeedback();
    void ProjectJoints();
    void UpdatePairs();
    void DeliverContacts();
    void Dispatch(const std::vector<ContactEvent>& events);
    void DeliverJointBreaks();
    // Ends the touching pairs of a collider that leaves the world (exit events now).
    void EndPairsOf(Collider& collider);
    void Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
              std::uint32_t layerMask, QueryTriggerInteraction triggers, HitSink& sink);
    void Overlap(btCollisionShape& shape, const Vector3& center, const Quaternion& rotation,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers, OverlapSink& sink);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    World& world_;
    std::unique_ptr<Impl> impl_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint32_t layerMasks_[32];
    float lastStep_ = 0.02f;
    bool structureDirty_ = true;
    int syncedFrame_ = -1;
    float syncedFixedTime_ = -1.0f;
};

} // namespace engine
