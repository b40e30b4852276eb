/*
 * Checks the overlap search from its settings up to the typed results. PerformOverlap places a box
 * or sphere at the offset from the overlap point and fills OverlapResults and Size in the
 * settings; TryFind and TryFindInChildren run that search and pick out the wanted component,
 * leaving out targets behind obstacles if asked to. Because the results live in the settings
 * object, each search replaces those of the one before.
 */
#include "sandbox/attack/overlap/OverlapSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/runtime/World.h"
#include "sandbox/attack/overlap/OverlapSettingsExtensions.h"
#include "sandbox/attack/overlap/OverlapShortCuts.h"

namespace sandbox::testing {
namespace {

using engine::Vector3;

constexpr int kTargetLayer = 8;
constexpr int kWallLayer = 9;

// The searches look for a marker component; Light stands in for one.
using Marker = engine::Light;

// Starts with the least a search needs: a point to measure from, here at the origin, and a mask
// for the target layer. Shape and size keep their defaults, a box with 1 m sides and a sphere of
// radius 0.5, unless a test sets them.
class OverlapSettingsTest : public ::testing::Test {
protected:
    OverlapSettingsTest() {
        point = &world.scene().CreateObject("OverlapPoint").transform();
        settings.SetOverlapPoint(point);
        settings.SetSearchMask(1u << kTargetLayer);
    }

    // A 0.2 m static cube on `layer`, with a marker unless told otherwise.
    engine::SceneObject& Cube(const Vector3& position, int layer = kTargetLayer, bool marked = true,
                              float size = 0.2f) {
        auto& object = world.scene().CreateObject("Cube");
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = {size, size, size};
        if (marked) {
            object.AddComponent<Marker>();
        }
        return object;
    }

    engine::World world;
    engine::Transform* point = nullptr;
    OverlapSettings settings;
    std::vector<Marker*> found;
};

// One search: scale goes on the overlap point, offset into the settings, and target is the centre
// of a 0.2 m cube that should or should not be found.
struct VolumeCase {
    const char* name;
    OverlapType type;
    Vector3 scale;
    Vector3 offset;
    Vector3 target;
    bool hit;
};

class OverlapSettingsVolumeTest : public OverlapSettingsTest,
                                  public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(OverlapSettingsVolumeTest, SearchesTheVolumeAtTheTransformedOffset) {
    const VolumeCase& c = GetParam();
    point->SetLocalScale(c.scale);
    settings.SetOverlapType(c.type);
    settings.SetOffset(c.offset);
    engine::SceneObject& target = Cube(c.target);
    Marker* slot = nullptr;
    EXPECT_EQ(OverlapSettingsExtensions::TryFind(settings, slot), c.hit);
    // The slot ends up null on a miss, so callers need not reset it.
    EXPECT_EQ(slot, c.hit ? target.GetComponent<Marker>() : nullptr);
}

// The box reaches 0.5 and a cube adds 0.1, so touching ends at 0.6: 0.55 hits and 0.7 misses. In
// the scaled cases the box spans 1.5 to 2.5; the cube at 2.9 starts at 2.8, which a box grown to 2
// m would have reached. For the sphere's corner case the cube's closest edge is at (0.4, 0.4),
// 0.57 from the centre and beyond 0.5.
INSTANTIATE_TEST_SUITE_P(
    Volumes, OverlapSettingsVolumeTest,
    ::testing::Values(
        VolumeCase{"BoxAtOrigin", OverlapType::Box, {1, 1, 1}, {}, {0.55f, 0, 0}, true},
        VolumeCase{
            "BoxMissesBeyondItsHalfSize", OverlapType::Box, {1, 1, 1}, {}, {0.7f, 0, 0}, false},
        // The scale moves the offset centre to x = 2 but leaves the size at 1 m.
        VolumeCase{"ScaledOffsetMovesTheCentre",
                   OverlapType::Box,
                   {2, 2, 2},
                   {1, 0, 0},
                   {2.55f, 0, 0},
                   true},
        VolumeCase{
            "ScaleDoesNotGrowTheBox", OverlapType::Box, {2, 2, 2}, {1, 0, 0}, {2.9f, 0, 0}, false},
        VolumeCase{
            "SphereReachesItsRadius", OverlapType::Sphere, {1, 1, 1}, {}, {0, 0.55f, 0}, true},
        VolumeCase{
            "SphereMissesACorner", OverlapType::Sphere, {1, 1, 1}, {}, {0.5f, 0.5f, 0}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// 40 cubes in a row through the search point: the buffer keeps the 32 nearest, nearest first.
TEST_F(OverlapSettingsTest, KeepsTheNearest32CollidersNearestFirst) {
    // Reaches 10 m each way, so all the cubes, from x = -9.5 to 8.05, are inside and the buffer is
    // the limit.
    settings.SetBoxSize({20, 1, 1});
    std::vector<engine::Collider*> created;
    for (int i = 0; i < 40; ++i) {
        created.push_back(
            Cube({-9.5f + 0.45f * static_cast<float>(i), 0, 0}).GetComponent<engine::Collider>());
    }
    EXPECT_EQ(OverlapShortCuts::PerformOverlap(settings), 32);
    EXPECT_EQ(settings.Size, 32);
    // -9.5 + 0.45 * 21 = -0.05; the next cube, at 0.40, is already farther off.
    EXPECT_EQ(settings.OverlapResults[0], created[21]) << "the cube at x = -0.05";
    float last = 0.0f;
    for (std::size_t i = 0; i < 32; ++i) {
        const float distance = std::abs(settings.OverlapResults[i]->transform().position().x);
        EXPECT_GE(distance, last) << i;
        last = distance;
    }
    // The farthest cube kept is number 37 at x = 7.15. Creation order plays no part in who is
    // dropped: six go from one end and two from the other.
    for (const int far : {0, 1, 2, 3, 4, 5, 38, 39}) { // |x| of 7.25 and more
        EXPECT_EQ(std::count(settings.OverlapResults.begin(), settings.OverlapResults.end(),
                             created[static_cast<std::size_t>(far)]),
                  0)
            << far;
    }
}

TEST_F(OverlapSettingsTest, EntriesPastTheCountAreCleared) {
    Cube({0, 0, 0});
    Cube({0.3f, 0, 0});
    ASSERT_EQ(OverlapShortCuts::PerformOverlap(settings), 2);
    // The box now spans x = 0.15 to 0.45 and loses the first cube, which ends at 0.1. The second
    // entry would keep an old pointer if it were not cleared.
    settings.SetOffset({0.3f, 0, 0});
    settings.SetBoxSize({0.3f, 0.3f, 0.3f});
    EXPECT_EQ(OverlapShortCuts::PerformOverlap(settings), 1);
    EXPECT_EQ(settings.OverlapResults[1], nullptr);
}

TEST_F(OverlapSettingsTest, ManyAddsOncePerColliderAndClearsTheCallersList) {
    engine::SceneObject& target = Cube({0, 0, 0});
    // Two colliders on one object give the same marker twice; callers that want each target once
    // must remove duplicates themselves.
    target.AddComponent<engine::BoxCollider>().center = {0, 0.2f, 0};
    Cube({0, -0.3f, 0}, kTargetLayer, false);
    // An old entry that must be gone afterwards, which shows that the list is replaced and not
    // appended to.
    found.push_back(nullptr);

    EXPECT_TRUE(OverlapSettingsExtensions::TryFind(settings, found));
    Marker* marker = target.GetComponent<Marker>();
    EXPECT_EQ(found, (std::vector<Marker*>{marker, marker}));
}

TEST_F(OverlapSettingsTest, InChildrenFindsAMarkerBelowTheCollider) {
    engine::SceneObject& body = Cube({0, 0, 0}, kTargetLayer, false);
    auto& child = world.scene().CreateObject("Child", &body.transform());
    Marker& marker = child.AddComponent<Marker>();

    // The plain search looks on the collider's own object, where there is no marker.
    EXPECT_FALSE(OverlapSettingsExtensions::TryFind(settings, found));
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(OverlapSettingsExtensions::TryFindInChildren(settings, found));
    EXPECT_EQ(found, std::vector<Marker*>{&marker});
}

TEST_F(OverlapSettingsTest, SingleSearchClearsTheSlotWhenNothingQualifies) {
    Cube({0, 0, 0}, kTargetLayer, false);
    Cube({0.3f, 0, 0}, kWallLayer); // marked but not on the search mask
    // A real marker outside the volume, so that null at the end proves the slot was written.
    Marker* slot = Cube({5, 5, 5}).GetComponent<Marker>();
    EXPECT_FALSE(OverlapSettingsExtensions::TryFind(settings, slot));
    EXPECT_EQ(slot, nullptr);
}

class OverlapSettingsObstacleTest : public OverlapSettingsTest {
protected:
    // Both targets are 3 m from the point and inside the 10 m box. The wall spans x = 1.25 to
    // 1.75, between the point and the hidden one. At equal distance the results follow creation
    // order, so hidden comes first.
    OverlapSettingsObstacleTest() {
        settings.SetBoxSize({10, 1, 1});
        settings.SetObstaclesMask(1u << kWallLayer);
        hidden = Cube({3, 0, 0}).GetComponent<Marker>();
        Cube({1.5f, 0, 0}, kWallLayer, false, 0.5f);
        open = Cube({-3, 0, 0}).GetComponent<Marker>();
    }
    Marker* hidden = nullptr;
    Marker* open = nullptr;
};

TEST_F(OverlapSettingsObstacleTest, WallsCountOnlyWhenObstaclesAreConsidered) {
    EXPECT_TRUE(OverlapSettingsExtensions::TryFind(settings, found));
    EXPECT_EQ(found, (std::vector<Marker*>{hidden, open}));

    settings.EnableObstacleConsideration();
    EXPECT_TRUE(OverlapSettingsExtensions::TryFind(settings, found));
    EXPECT_EQ(found, std::vector<Marker*>{open});
    // The single search has to pass over the hidden target, though it is first in the results, and
    // go on to the open one.
    Marker* slot = nullptr;
    EXPECT_TRUE(OverlapSettingsExtensions::TryFind(settings, slot));
    EXPECT_EQ(slot, open);
    // The index refers to the stored results of the last search. Blocked colliders stay in there
    // and are left out later, so 0 is still the hidden target and 1 the open one.
    EXPECT_TRUE(OverlapSettingsExtensions::HasObstacleOnTheWay(settings, 0));
    EXPECT_FALSE(OverlapSettingsExtensions::HasObstacleOnTheWay(settings, 1));
}

TEST_F(OverlapSettingsObstacleTest, TargetsOnAnObstacleLayerHideThemselves) {
    settings.EnableObstacleConsideration();
    // The line to a target now ends on the target's own collider, which counts as an obstacle. The
    // two masks must not share a layer if such targets are to be found.
    settings.SetObstaclesMask((1u << kWallLayer) | (1u << kTargetLayer));
    Marker* slot = open;
    EXPECT_FALSE(OverlapSettingsExtensions::TryFind(settings, found));
    EXPECT_FALSE(OverlapSettingsExtensions::TryFind(settings, slot));
    EXPECT_EQ(slot, nullptr);
}

// Returns the message so that tests can look for the name of the bad argument. An exception of
// another type passes through and fails the test.
template <typename E, typename F> std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(OverlapSettingsTest, RejectsBadArgumentsNamingThem) {
    settings.SetSphereRadius(2);
    EXPECT_NE(ErrorOf<std::out_of_range>([&] { settings.SetSphereRadius(-1); }).find("radius"),
              std::string::npos);
    // A refused value leaves the earlier one in force, for the radius as well as for the point
    // below.
    EXPECT_EQ(settings.SphereRadius(), 2);
    EXPECT_NE(ErrorOf<std::invalid_argument>([&] {
                  settings.SetOverlapPoint(nullptr);
              }).find("newOverlapPoint"),
              std::string::npos);
    EXPECT_EQ(settings.OverlapPoint(), point);

    // The setter accepts an unknown type; the error comes when a search or a drawing has to choose
    // a shape.
    settings.SetOverlapType(static_cast<OverlapType>(7));
    EXPECT_NE(ErrorOf<std::out_of_range>([&] {
                  OverlapShortCuts::PerformOverlap(settings);
              }).find("OverlapType"),
              std::string::npos);
    EXPECT_NE(
        ErrorOf<std::out_of_range>([&] { (void)settings.TryDrawGizmos(); }).find("_overlapType"),
        std::string::npos);
}

// Built without the fixture, which would set a point. Searching then throws, while drawing just
// returns nothing.
TEST(OverlapSettingsUnsetTest, ASearchWithoutAPointIsAnError) {
    engine::World world;
    OverlapSettings settings;
    Marker* slot = nullptr;
    EXPECT_NE(ErrorOf<std::logic_error>([&] {
                  OverlapSettingsExtensions::TryFind(settings, slot);
              }).find("OverlapPoint"),
              std::string::npos);
    EXPECT_FALSE(settings.TryDrawGizmos().has_value());
}

TEST_F(OverlapSettingsTest, GizmoFollowsTheDrawingSwitch) {
    settings.SetOverlapType(OverlapType::Sphere);
    settings.SetSphereRadius(1.5f);
    settings.SetOffset({0, 1, 0});
    // Drawing is on by default. The centre equals the offset because the point is unscaled and at
    // the origin.
    const auto gizmo = settings.TryDrawGizmos();
    ASSERT_TRUE(gizmo.has_value());
    EXPECT_EQ(gizmo->type, OverlapType::Sphere);
    EXPECT_EQ(gizmo->radius, 1.5f);
    EXPECT_EQ(gizmo->center, Vector3(0, 1, 0));
    EXPECT_EQ(gizmo->color, engine::Color(0, 1, 1, 1));
    settings.DisallowGizmos();
    EXPECT_FALSE(settings.TryDrawGizmos().has_value());
    settings.SetGizmosActive(true);
    EXPECT_TRUE(settings.TryDrawGizmos().has_value());
}

} // namespace
} // namespace sandbox::testing
