/*
 * Checks the Physics queries (rays, sphere casts, line casts, overlaps) and the layer rules
 * against small scenes whose answers can be worked out by hand. The query tests share a fixture
 * that lays three solid boxes and a trigger along the x axis, and most of them query it without
 * running a step. Replacements for the global operator new and delete count allocations for the
 * whole program, and one test reads that counter around buffered queries. The layer tests at the
 * end build their own worlds.
 */
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include <gmock/gmock.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

// Every allocation of this program through operator new, counted. All the
// unaligned forms are replaced, so each allocation meets its own release.
namespace {
// Atomic because any thread may allocate, and constant-initialized, so it is ready for allocations
// made while other statics are still being built.
std::atomic<long> gAllocations{0};
// Counts the request before trying it, so a failed one counts too. Returns null on failure, which
// the nothrow forms pass on and CountedOrThrow turns into an exception.
void* CountedAllocation(std::size_t size) noexcept {
    ++gAllocations;
    // malloc(0) may return null, which would look like a failure; asking for one byte keeps null
    // meaning out of memory.
    return std::malloc(size == 0 ? 1 : size);
}
void* CountedOrThrow(std::size_t size) {
    if (void* memory = CountedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace
void* operator new(std::size_t size) {
    return CountedOrThrow(size);
}
void* operator new[](std::size_t size) {
    return CountedOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}
// The memory comes from malloc, so every form of delete must end in free, which also accepts null.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace engine::testing {
namespace {

// Three unit boxes on the x axis at 2, 4 and 6, and a trigger at 8.
class QueryScene : public ::testing::Test {
protected:
    // Each box is one unit wide, so along x the solid ones cover 1.5 to 2.5, 3.5 to 4.5 and 5.5 to
    // 6.5, and the trigger 7.5 to 8.5. The distances in the tests are worked out from these faces.
    QueryScene() {
        for (int i = 0; i < 3; ++i) {
            boxes.push_back(&scene.AddStaticBox("Box" + std::to_string(i),
                                                Vector3(2.0f + 2.0f * static_cast<float>(i), 0, 0),
                                                Vector3::one()));
        }
        trigger = &scene.AddStaticBox("Trigger", Vector3(8, 0, 0), Vector3::one());
        trigger->GetComponent<Collider>()->isTrigger = true;
    }
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) {
            names.push_back(hit.collider->name());
        }
        return names;
    }
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) {
            names.push_back(collider->name());
        }
        return names;
    }

    // No floor: its top face at y = 0 would touch the row of boxes and turn up in the overlaps.
    PhysicsTestWorld scene{false};
    std::vector<SceneObject*> boxes;
    SceneObject* trigger = nullptr;
};

using ::testing::ElementsAre;

TEST_F(QueryScene, RaycastReportsTheClosestHit) {
    RaycastHit hit;
    // Box0's near face is at 2 - 0.5 = 1.5, which gives both the point and the distance.
    ASSERT_TRUE(Physics::Raycast(Vector3(), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Box0");
    EXPECT_TRUE(Approximately(hit.point, Vector3(1.5f, 0, 0), 1e-4f));
    EXPECT_TRUE(Approximately(hit.normal, Vector3(-1, 0, 0), 1e-4f));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_EQ(hit.transform, &boxes[0]->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3(), Vector3(1, 0, 0), 1.4f));
    EXPECT_FALSE(Physics::Raycast(Vector3(), Vector3(-1, 0, 0)));
    // A zero direction is a miss, not an error, unlike a NaN origin, which throws.
    EXPECT_FALSE(Physics::Raycast(Vector3(), Vector3()));
}

TEST_F(QueryScene, RaycastAllIsSortedByDistanceAndHonoursTheTriggerOption) {
    const Ray ray(Vector3(), Vector3(1, 0, 0));
    EXPECT_THAT(Names(Physics::RaycastAll(ray)), ElementsAre("Box0", "Box1", "Box2", "Trigger"));
    // An option given with the call wins over the general setting both ways: Ignore drops the
    // trigger here, and Collide finds it below after the setting is turned off.
    EXPECT_THAT(
        Names(Physics::RaycastAll(ray, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        ElementsAre("Box0", "Box1", "Box2"));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_THAT(Names(Physics::RaycastAll(ray)), ElementsAre("Box0", "Box1", "Box2"));
    EXPECT_THAT(
        Names(Physics::RaycastAll(ray, 100, Physics::AllLayers, QueryTriggerInteraction::Collide)),
        ElementsAre("Box0", "Box1", "Box2", "Trigger"));
}

TEST_F(QueryScene, LayerMaskFiltersQueries) {
    boxes[0]->SetLayer(2); // "Ignore Raycast"
    boxes[1]->SetLayer(8);
    scene.Step(1);
    const Ray ray(Vector3(), Vector3(1, 0, 0));
    RaycastHit hit;
    // Without a mask a ray uses a default that leaves out layer 2, so Box0 is passed over though
    // it is nearest.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->name(), "Box1");
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~(1u << 8) & Physics::DefaultRaycastLayers));
    EXPECT_EQ(hit.collider->name(), "Box2");
    // The sphere reaches from x = 2 to 4 and touches Box0 and Box1; an explicit mask with only bit
    // 2 finds Box0, which the default mask hides.
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(3, 0, 0), 1.0f, 1u << 2)),
                ElementsAre("Box0"));
}

// A body's colliders on other objects keep their own layers for queries.
TEST_F(QueryScene, EachColliderOfACompoundIsFilteredByItsOwnLayer) {
    SceneObject& body = scene.AddBox("Body", Vector3(0, 3, 0)); // layer 0, a unit box
    body.GetComponent<Rigidbody>()->useGravity = false;
    SceneObject& shield = scene.scene().CreateObject("Shield", &body.transform());
    shield.SetLayer(8);
    shield.transform().SetLocalPosition(Vector3(0, 0, -1));
    shield.AddComponent<BoxCollider>();
    scene.Step(1);
    const Vector3 front(0, 3, -5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(front, Vector3(0, 0, 1), hit, 100, 1u << 8));
    EXPECT_EQ(hit.collider->name(), "Shield");
    ASSERT_TRUE(Physics::Raycast(front, Vector3(0, 0, 1), hit, 100, 1u << 0));
    EXPECT_EQ(hit.collider->name(), "Body") << "past the shield, which is not on layer 0";
    // Centred on Body's front face at z = -0.5, the sphere touches both colliders; only the mask
    // tells them apart.
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(0, 3, -0.5f), 0.6f, 1u << 8)),
                ElementsAre("Shield"));
    EXPECT_TRUE(Physics::SphereCast(front, 0.2f, Vector3(0, 0, 1), hit, 100, 1u << 0));
    EXPECT_EQ(hit.collider->name(), "Body");
}

TEST_F(QueryScene, NonAllocFormsWriteAtMostTheBuffer) {
    // The ray meets four colliders. The count returned is what was written, not what was found,
    // and the two nearest are kept.
    std::array<RaycastHit, 2> hits;
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray(Vector3(), Vector3(1, 0, 0)), hits), 2);
    EXPECT_EQ(hits[0].collider->name(), "Box0");
    EXPECT_EQ(hits[1].collider->name(), "Box1");
    std::array<Collider*, 8> colliders{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(3, 0, 0), 1.0f, colliders), 2);
    // This box covers x from 0 to 10 and so all four colliders, but the span offers three places.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(5, 0, 0), Vector3(5, 1, 1),
                                          std::span(colliders).first(3)),
              3);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(3, 0, 0), 1.0f, std::span<Collider*>()), 0);
}

// After one warm-up call each, the buffered queries allocate nothing, here
// against static boxes, a trigger, a sphere body and a compound body of two
// boxes (which the second ray crosses).
TEST_F(QueryScene, NonAllocQueriesAllocateNothing) {
    scene.AddSphere("Ball", Vector3(4, 1, 0), 0.5f).GetComponent<Rigidbody>()->useGravity = false;
    // The pair's boxes lie at x = 6 and 7 with y = -1, so the ray along y = -1 hits two colliders
    // of one body.
    SceneObject& pair = scene.AddBox("Pair", Vector3(6, -1, 0));
    pair.GetComponent<Rigidbody>()->useGravity = false;
    scene.scene().CreateObject("Second", &pair.transform()).AddComponent<BoxCollider>().center =
        Vector3(1, 0, 0);
    std::array<Collider*, 3> colliders{};
    std::array<RaycastHit, 2> hits;
    const auto queries = [&] {
        return std::array{
            Physics::OverlapBoxNonAlloc(Vector3(5, 0, 0), Vector3(5, 2, 1), colliders),
            Physics::OverlapSphereNonAlloc(Vector3(5, 0, 0), 1.5f, colliders),
            Physics::RaycastNonAlloc(Ray(Vector3(), Vector3(1, 0, 0)), hits),
            Physics::RaycastNonAlloc(Ray(Vector3(0, -1, 0), Vector3(1, 0, 0)), hits)};
    };
    const auto warm = queries();
    // Read after the warm-up and before the comparison, so a passing EXPECT_EQ falls within the
    // counted span too and must not allocate either.
    const long before = gAllocations;
    EXPECT_EQ(queries(), warm);
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_THAT(warm, ElementsAre(3, 3, 2, 2));
}

TEST_F(QueryScene, ABoxOverlapBufferKeepsTheNearestColliders) {
    std::array<Collider*, 3> colliders{};
    const auto all = Physics::OverlapBox(Vector3(5, 0, 0), Vector3(5, 1, 1));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(5, 0, 0), Vector3(5, 1, 1), colliders), 3);
    // From the centre at 5, Box1 and Box2 are equally near, and Box0 and the trigger equally far.
    // Ties go to the collider created first, so Box0 takes the last place and the trigger is left
    // out.
    EXPECT_THAT(colliders, ElementsAre(all[1], all[2], all[0]));
}

TEST_F(QueryScene, AFullOverlapBufferKeepsTheNearestColliders) {
    std::array<Collider*, 2> two{};
    // The sphere reaches from x = 3.3 to 8.3 and touches Box1, Box2 and the trigger. Box2 holds
    // the centre, Box1 is 1.3 away and the trigger 1.7, so the trigger is dropped.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vector3(5.8f, 0, 0), 2.5f, two), 2);
    EXPECT_EQ(two[0]->name(), "Box2") << "around the centre";
    EXPECT_EQ(two[1]->name(), "Box1");
    std::array<Collider*, 8> all{};
    // With room to spare the order is still nearest first, not creation order: x = 4.2 lies in
    // Box1, 1.3 from Box2 and 1.7 from Box0.
    ASSERT_EQ(Physics::OverlapBoxNonAlloc(Vector3(4.2f, 0, 0), Vector3(2.5f, 1, 1), all), 3);
    EXPECT_THAT(Names(std::vector<Collider*>(all.begin(), all.begin() + 3)),
                ElementsAre("Box1", "Box2", "Box0"));
    // Two boxes at the same distance keep their creation order.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vector3(3, 0, 0), 0.6f, two), 2);
    EXPECT_EQ(two[0]->name(), "Box0");
    EXPECT_EQ(two[1]->name(), "Box1");
}

TEST_F(QueryScene, OverlapsListTouchingCollidersInCreationOrder) {
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(3, 0, 0), 0.6f)), ElementsAre("Box0", "Box1"));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(3, 0, 0), 0.4f).empty());
    // An oriented box: 45° about z reaches further along its diagonal.
    const Quaternion turned = Quaternion::AngleAxis(45, Vector3::forward());
    // Half extents of 0.4 stop short of the faces 0.5 away; turned, the corners reach 0.4 * 1.414
    // = 0.57.
    EXPECT_TRUE(Physics::OverlapBox(Vector3(3, 0, 0), Vector3(0.4f, 0.4f, 0.4f)).empty());
    EXPECT_THAT(Names(Physics::OverlapBox(Vector3(3, 0, 0), Vector3(0.4f, 0.4f, 0.4f), turned)),
                ElementsAre("Box0", "Box1"));
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(8, 0, 0), 0.1f, Physics::AllLayers,
                                             QueryTriggerInteraction::Collide)),
                ElementsAre("Trigger"));
}

TEST_F(QueryScene, SphereCastAndLinecast) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0.9f, 0), 0.5f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Box0"); // a ray at y 0.9 would pass above
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0.9f, 0), Vector3(1, 0, 0)));
    EXPECT_NEAR(hit.point.y, 0.5f, 0.01f); // the box corner, within the shapes' margins
    // The sphere touches Box1 after 3.4 and would need 5.4 for Box2, beyond the range of 5.
    EXPECT_THAT(Names(Physics::SphereCastAll(Ray(Vector3(), Vector3(1, 0, 0)), 0.1f, 5.0f)),
                ElementsAre("Box0", "Box1"));
    // The second argument is an end point, not a direction: 2 lies past Box0's face at 1.5, and
    // 1.4 before it.
    EXPECT_TRUE(Physics::Linecast(Vector3(), Vector3(2, 0, 0)));
    EXPECT_FALSE(Physics::Linecast(Vector3(), Vector3(1.4f, 0, 0)));
}

TEST_F(QueryScene, CastsIgnoreCollidersTheyStartInside) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 0, 0), Vector3(1, 0, 0), hit)); // inside Box0
    EXPECT_EQ(hit.collider->name(), "Box1");
    ASSERT_TRUE(Physics::SphereCast(Vector3(2, 0, 0), 0.2f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Box1");
    ASSERT_TRUE(Physics::SphereCast(Vector3(1.2f, 0, 0), 0.5f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Box1") << "the sphere starts overlapping Box0's face";
    EXPECT_NEAR(hit.distance, 1.8f, 0.05f); // centre at 3 on Box1's face at 3.5
    // Box2 is met after 5.5 - 0.2 - 2 = 3.3; the trigger would take 5.3 and is out of range.
    EXPECT_THAT(Names(Physics::SphereCastAll(Ray(Vector3(2, 0, 0), Vector3(1, 0, 0)), 0.2f, 5.0f)),
                ElementsAre("Box1", "Box2"));
    // Starting just clear of a collider still hits it.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.9f, 0, 0), 0.5f, Vector3(1, 0, 0), hit));
    // The sphere's front starts at 0.9 + 0.5 = 1.4, just short of the face at 1.5.
    EXPECT_EQ(hit.collider->name(), "Box0");
}

TEST_F(QueryScene, BadQueryArgumentsAreErrors) {
    EXPECT_THROW(Physics::OverlapSphere(Vector3(), -1.0f), std::invalid_argument);
    EXPECT_THROW(Physics::OverlapBox(Vector3(), Vector3(-1, 1, 1)), std::invalid_argument);
    EXPECT_THROW(Physics::Raycast(Vector3(NAN, 0, 0), Vector3(1, 0, 0)), std::invalid_argument);
    RaycastHit hit;
    EXPECT_THROW(Physics::SphereCast(Vector3(), -0.5f, Vector3(1, 0, 0), hit),
                 std::invalid_argument);
}

TEST_F(QueryScene, QueriesSeeColliderAddedThisFrame) {
    // No step runs between adding this box and casting the ray. Its near face at 0.75 lies before
    // Box0's, so a stale scene would answer Box0.
    scene.AddStaticBox("Late", Vector3(1, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Late");
}

TEST(PhysicsLayerTests, IgnoredLayersPassThroughEachOther) {
    PhysicsTestWorld scene;
    Layers::SetLayerName(9, "Ragdoll");
    const int ragdoll = LayerMask::NameToLayer("Ragdoll");
    scene.floor->SetLayer(ragdoll);
    SceneObject& box = scene.AddBox("Box", Vector3(0, 0.5f, 0));
    scene.Step(1);
    // The box already rests on the floor when the pair is ignored, so an existing contact has to
    // be dropped, not only new ones prevented.
    Physics::IgnoreLayerCollision(0, ragdoll);
    // The pair has no order: set as (0, ragdoll), it reads the same the other way round.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ragdoll, 0));
    auto& probe = box.AddComponent<PhysicsProbe>();
    scene.Step(30);
    // 30 steps are 0.6 s, a fall of about 1.8 m from 0.5.
    EXPECT_LT(box.transform().position().y, -1.0f); // fell through the floor
    EXPECT_TRUE(probe.Events("enter").empty());
    Physics::IgnoreLayerCollision(0, ragdoll, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, ragdoll));
}

TEST(PhysicsLayerTests, LayerOutsideTheRangeIsAnArgumentError) {
    PhysicsTestWorld scene(false);
    // Layers are bits of a 32-bit mask, so 31 is the last. The bad layer is tried in either place.
    EXPECT_THROW(Physics::IgnoreLayerCollision(0, 32), std::invalid_argument);
    EXPECT_THROW(Physics::IgnoreLayerCollision(-1, 0), std::invalid_argument);
    EXPECT_THROW(Physics::GetIgnoreLayerCollision(40, 0), std::invalid_argument);
}

} // namespace
} // namespace engine::testing
