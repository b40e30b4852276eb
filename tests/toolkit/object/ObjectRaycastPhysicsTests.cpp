/*
 * Points a casting sensor at small walls and checks its events, its distance and the marker it
 * places. Between steps the tests move walls, the eye or settings by hand, and the next step must
 * turn the difference into enters and exits. The log listens to the sensor and keeps the records
 * it was given, so later updates to them can be seen too. Without a hit the distance reads as
 * MaxDistance, which several checks rely on.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/object/ToolkitWorldFixture.h"
#include "toolkit/object/ObjectRaycastPhysics.h"

namespace toolkit {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Mode = ObjectRaycastPhysics::CastMode;
using Facing = ObjectRaycastPhysics::HitDirectionMode;

// A sensor at (0, 1, 0) looking along +z, and walls to hit.
class ObjectRaycastPhysicsTest : public testing::ToolkitWorldFixture {
protected:
    // The box is 0.2 m deep, so its near face lies 0.1 m before z: a wall at 5 is hit at a
    // distance of 4.9.
    engine::SceneObject& Wall(const std::string& name, float z, float x = 0.0f) {
        return AddStaticBox(name, Vector3(x, 1, z), Vector3(0.2f, 0.2f, 0.2f));
    }
    // Built by a lambda called on the spot, so that the eye already stands in place when the
    // sensor is added to it by the next member. The log in turn needs the sensor, so the order of
    // the three matters.
    engine::SceneObject& eye = [this]() -> engine::SceneObject& {
        auto& object = scene().CreateObject("Eye");
        object.transform().SetPosition(Vector3(0, 1, 0));
        return object;
    }();
    ObjectRaycastPhysics& sensor = eye.AddComponent<ObjectRaycastPhysics>();
    testing::SensorLog log{sensor};
};

TEST_F(ObjectRaycastPhysicsTest, OneEnterWhileTheSameColliderIsHitThenAnExit) {
    auto& wall = Wall("Wall", 5);
    Step(2);
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter Wall"}));
    EXPECT_NEAR(sensor.Distance(), 4.9f, 0.01f);
    EXPECT_NEAR(log.records[0]->Distance, 4.9f, 0.01f);
    wall.transform().SetPosition(Vector3(0, 1, 3)); // still hit: the record follows
    Step(1);
    EXPECT_NEAR(log.records[0]->Point.z, 2.9f, 0.01f);
    wall.transform().SetPosition(Vector3(0, 1, 80)); // beyond MaxDistance
    Step(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Wall", "exit Wall"}));
    // The exit hands over the same record as the enter, so a listener can pair the two by
    // identity.
    EXPECT_EQ(log.records[1], log.records[0]);
    EXPECT_EQ(sensor.Distance(), 50.0f);
}

TEST_F(ObjectRaycastPhysicsTest, SwitchingCollidersExitsTheOldBeforeEnteringTheNew) {
    Wall("Far", 8);
    // Starts 3 m to the side, out of the ray's way, so that the first step hits Far.
    auto& near = Wall("Near", 30, 3);
    Step(1);
    near.transform().SetPosition(Vector3(0, 1, 4));
    Step(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Far", "exit Far", "enter Near"}));
    EXPECT_EQ(sensor.Collisions.size(), 1u);
}

TEST_F(ObjectRaycastPhysicsTest, TheMaskHidesLayersOutsideIt) {
    Wall("Wall", 5).SetLayer(8);
    // Has every bit set but the one for layer 8, where the wall is.
    sensor.Mask = ~(1u << 8);
    Step(2);
    EXPECT_TRUE(log.events.empty());
    sensor.Mask = 1u << 8;
    Step(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Wall"}));
}

TEST_F(ObjectRaycastPhysicsTest, ASphereCastFindsWhatLiesBesideTheRay) {
    Wall("Beside", 5, 0.4f); // 0.3 m from the ray's line at its nearest face
    Step(1);
    EXPECT_TRUE(log.events.empty());
    // Has to act as a radius: the gap is 0.3 m, which a radius of 0.5 covers, while a diameter of
    // 0.5 would reach just 0.25 m.
    sensor.Thickness = 0.5f;
    Step(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Beside"}));
}

TEST_F(ObjectRaycastPhysicsTest, TrackingTheMoveCastsAlongThePathAndARestingObjectFindsNothing) {
    sensor.Mode = Mode::TrackDeltaPosition;
    sensor.MaxDistance = 2.0f; // not the length in this mode
    Wall("Wall", 5);
    // The eye has not moved yet, so there is no path to cast along, although the wall is straight
    // ahead.
    Step(1);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(sensor.Distance(), 2.0f);
    // The path runs from z = 0 to z = 9, and the wall's face at 4.9 is found on it although
    // MaxDistance is 2.
    eye.transform().SetPosition(Vector3(0, 1, 9)); // crosses the wall
    Step(1);
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter Wall"}));
    EXPECT_NEAR(sensor.Distance(), 4.9f, 0.01f);
    Step(1); // resting
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Wall", "exit Wall"}));
    EXPECT_EQ(sensor.Distance(), 2.0f);
}

TEST_F(ObjectRaycastPhysicsTest, TheMarkerFollowsTheHitAndFacesByItsMode) {
    auto& marker = scene().CreateObject("Marker");
    sensor.HitShot = engine::Ref<engine::Transform>(&marker.transform());
    // Large enough for the ray to meet its front face when it is turned about its centre.
    auto& wall = AddStaticBox("Slanted", Vector3(0, 1, 5), Vector3(2, 2, 0.2f));
    struct Case {
        Facing mode;
        float wallYaw;
        Vector3 facing;
    };
    const float s = 0.70710678f;
    // At 45 degrees the normal n is (-s, 0, -s) and the ray d is (0, 0, 1), so d·n = -s. The
    // reflection d - 2(d·n)n is then (0, 0, 1) + (-1, 0, -1) = (-1, 0, 0), since 2s² = 1.
    for (const Case c : {Case{Facing::SameAsTransform, 45, Vector3(0, 0, 1)},
                         Case{Facing::AlongsideNormal, 45, Vector3(-s, 0, -s)},
                         Case{Facing::Reflect, 45, Vector3(-1, 0, 0)},
                         Case{Facing::Reflect, 0, Vector3(0, 0, -1)}}) { // head-on: straight back
        wall.transform().SetRotation(Quaternion::Euler(0, c.wallYaw, 0));
        sensor.DirectionMode = c.mode;
        Step(1);
        ASSERT_TRUE(marker.activeSelf());
        // The turned face is met 0.1 / cos 45° = 0.141 m before the centre, the straight one 0.1 m
        // before it; the tolerance covers both.
        EXPECT_NEAR(marker.transform().position().z, 5.0f, 0.15f);
        const Vector3 forward = marker.transform().forward();
        EXPECT_NEAR(Vector3::Distance(forward, c.facing), 0.0f, 1e-3f)
            << static_cast<int>(c.mode) << " " << c.wallYaw;
    }
    wall.transform().SetPosition(Vector3(0, 1, 80));
    Step(1);
    EXPECT_FALSE(marker.activeSelf()); // no hit: hidden
}

TEST_F(ObjectRaycastPhysicsTest, DisablingHidesTheMarkerAndClearsTheRecordSilently) {
    auto& marker = scene().CreateObject("Marker");
    sensor.HitShot = engine::Ref<engine::Transform>(&marker.transform());
    Wall("Wall", 5);
    Step(1);
    ASSERT_TRUE(sensor.IsColliding());
    // Takes effect at once, without a step. The log shows no exit, so listeners must not count on
    // one when the sensor is disabled.
    sensor.SetEnabled(false);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_FALSE(sensor.IsColliding());
    EXPECT_EQ(sensor.Distance(), 50.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Wall"}));
    sensor.SetEnabled(true);
    // The record was cleared, so the same wall counts as new and enters a second time.
    Step(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Wall", "enter Wall"}));
}

} // namespace
} // namespace toolkit
