/*
 * Checks the contact records a trigger sensor makes for bodies inside its zone, and that enter and
 * exit events pair up. Without a ray a record holds the closest point; with one it holds the ray's
 * hit, falling back to the closest point for a collider the ray misses. Tests place visitors, run
 * a physics step and then read the log or look a collider up in the sensor's collisions.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/object/ToolkitWorldFixture.h"
#include "toolkit/object/ObjectTriggerPhysics.h"

namespace toolkit {
namespace {

using engine::Vector3;

// A 4 m trigger cube centred at (0, 3, 0), its sensor facing +z.
class ObjectTriggerPhysicsTest : public testing::ToolkitWorldFixture {
protected:
    // Without gravity a visitor stays where it was placed, so the distances in its record can be
    // worked out from its position and the 0.5 radius.
    engine::SceneObject& Visitor(const std::string& name, const Vector3& position) {
        auto& visitor = AddSphere(name, position, 0.5f);
        visitor.GetComponent<engine::Rigidbody>()->useGravity = false;
        return visitor;
    }
    // Built by a lambda so that the box is already a trigger when the sensor below is added to it.
    // The log comes after the sensor because it subscribes to the sensor's events.
    engine::SceneObject& zone = [this]() -> engine::SceneObject& {
        auto& object = AddStaticBox("Zone", Vector3(0, 3, 0), Vector3(4, 4, 4));
        object.GetComponent<engine::BoxCollider>()->isTrigger = true;
        return object;
    }();
    ObjectTriggerPhysics& sensor = zone.AddComponent<ObjectTriggerPhysics>();
    testing::SensorLog log{sensor};
};

TEST_F(ObjectTriggerPhysicsTest, WithoutARayTheRecordIsTheClosestPointAndTheBackwardNormal) {
    Visitor("Ball", Vector3(1.2f, 3, 0));
    Step(1);
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter Ball"}));
    const auto* record = log.records[0];
    // The centre is at x = 1.2 and the radius is 0.5, so the near side lies at 0.7. Ball and zone
    // share y and z, which makes the distance 0.7 as well.
    EXPECT_NEAR(record->Point.x, 0.7f, 1e-3f); // the ball's surface nearest the zone's centre
    EXPECT_NEAR(record->Distance, 0.7f, 1e-3f);
    EXPECT_EQ(record->Normal, Vector3(0, 0, -1));
}

TEST_F(ObjectTriggerPhysicsTest, WithARayTheRecordIsTheRaysHitOnThatColliderAlone) {
    sensor.RaycastDistance = 5.0f;
    Visitor("Ahead", Vector3(0, 3, 1.5f));
    Visitor("Aside", Vector3(1.5f, 3, -1.5f)); // the ray misses it: closest point instead
    Step(1);
    ASSERT_EQ(log.events.size(), 2u);
    // Looked up by collider, so the test does not depend on which of the two visitors was reported
    // first.
    const auto* ahead = sensor.Collisions.Find(
        engine::Ref<engine::Collider>(scene().Find("Ahead")->GetComponent<engine::Collider>()));
    ASSERT_NE(ahead, nullptr);
    // The ray runs from the zone's centre along +z and meets the ball at 1.5 - 0.5 = 1; the
    // surface there faces back along -z.
    EXPECT_NEAR(ahead->Point.z, 1.0f, 1e-3f);
    EXPECT_NEAR(ahead->Distance, 1.0f, 1e-3f);
    EXPECT_NEAR(ahead->Normal.z, -1.0f, 1e-3f);
    const auto* aside = sensor.Collisions.Find(
        engine::Ref<engine::Collider>(scene().Find("Aside")->GetComponent<engine::Collider>()));
    ASSERT_NE(aside, nullptr);
    EXPECT_EQ(aside->Normal, Vector3(0, 0, -1));
}

TEST_F(ObjectTriggerPhysicsTest, DisabledOrDestroyedVisitorsLeaveWithinOneStep) {
    auto& disabled = Visitor("Disabled", Vector3(1, 3, 0));
    auto& destroyed = Visitor("Destroyed", Vector3(-1, 3, 0));
    auto& leaving = Visitor("Leaving", Vector3(0, 3, 1));
    Step(1);
    ASSERT_EQ(log.events.size(), 3u);
    // Three ways to leave in one step: a disabled collider, a destroyed object and a move out of
    // the zone. The exit events come in the order of the enters, and the destroyed object's name
    // can still be read when its exit is raised.
    disabled.GetComponent<engine::Collider>()->SetEnabled(false);
    engine::Destroy(destroyed);
    leaving.transform().SetPosition(Vector3(0, 30, 0));
    Step(1);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"enter Disabled", "enter Destroyed", "enter Leaving",
                                        "exit Disabled", "exit Destroyed", "exit Leaving"}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log.records[3 + i], log.records[i]); // the same record from enter to exit
    }
    // Further steps must not raise an exit a second time.
    Step(2);
    EXPECT_EQ(log.events.size(), 6u);
    EXPECT_FALSE(sensor.IsColliding());
}

} // namespace
} // namespace toolkit
