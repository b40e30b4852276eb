/*
 * Checks how ObjectColliderPhysics turns contact callbacks into enter and exit events and a record
 * per touched collider. One test lets a box fall on the fixture's floor; the others call the
 * callbacks directly with Collision values built by hand, which fixes their order and points.
 * SensorLog collects the events and the records passed with them.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/object/ToolkitWorldFixture.h"
#include "toolkit/object/ObjectColliderPhysics.h"

namespace toolkit {
namespace {

using engine::Vector3;

class ObjectColliderPhysicsTest : public testing::ToolkitWorldFixture {
protected:
    // The other object needs a collider, since the sensor's entries are looked up by it. The
    // single contact point is what lands in the record.
    engine::Collision ContactWith(engine::SceneObject& other, const Vector3& point) {
        engine::Collision collision;
        collision.collider = other.GetComponent<engine::Collider>();
        collision.contacts.push_back({point, Vector3::up(), 0.0f, nullptr, collision.collider});
        return collision;
    }
};

TEST_F(ObjectColliderPhysicsTest, AContactEntersAndExitsWithOneSharedRecord) {
    auto& box = AddBox("Box", Vector3(0, 0.6f, 0));
    auto& sensor = box.AddComponent<ObjectColliderPhysics>();
    testing::SensorLog log(sensor);
    Step(10); // lands on the floor
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter Floor"}));
    EXPECT_TRUE(sensor.IsColliding());
    const auto* record = sensor.Collisions.Find(
        engine::Ref<engine::Collider>(floor->GetComponent<engine::Collider>()));
    // The collection must hold the very record that the event handed out, not an equal copy.
    ASSERT_EQ(record, log.records[0]);
    EXPECT_NEAR(record->Point.y, 0.0f, 0.02f);
    EXPECT_NEAR(record->Normal.y, 1.0f, 1e-3f);
    // Distance runs from the object's own position to the contact point.
    EXPECT_NEAR(record->Distance, Vector3::Distance(box.transform().position(), record->Point),
                1e-4f);
    box.transform().SetPosition(Vector3(0, 5, 0)); // lifted off
    Step(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Floor", "exit Floor"}));
    EXPECT_EQ(log.records[1], log.records[0]);
    EXPECT_FALSE(sensor.IsColliding());
}

TEST_F(ObjectColliderPhysicsTest, ASecondBeginRefillsTheEntryAndTheFirstEndEndsIt) {
    auto& self = AddStaticBox("Self", Vector3(5, 5, 5));
    auto& other = AddStaticBox("Other", Vector3(0, 5, 0));
    auto& sensor = self.AddComponent<ObjectColliderPhysics>();
    testing::SensorLog log(sensor);
    sensor.OnCollisionEnter(ContactWith(other, Vector3(1, 0, 0)));
    sensor.OnCollisionEnter(ContactWith(other, Vector3(2, 0, 0))); // another own collider
    // The second begin raises no event but overwrites the record, so its point moves from x = 1 to
    // x = 2.
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Other"}));
    EXPECT_EQ(log.records[0]->Point, Vector3(2, 0, 0));
    sensor.OnCollisionStay(ContactWith(other, Vector3(3, 0, 0)));
    EXPECT_EQ(log.records[0]->Point, Vector3(3, 0, 0));
    // One end closes the entry despite two begins, because begins are not counted. The later exit
    // finds nothing to end, and the later stay must not create the entry again.
    sensor.OnCollisionExit(ContactWith(other, Vector3()));
    sensor.OnCollisionExit(ContactWith(other, Vector3())); // no entry: nothing
    sensor.OnCollisionStay(ContactWith(other, Vector3()));
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Other", "exit Other"}));
    EXPECT_FALSE(sensor.IsColliding());
}

TEST_F(ObjectColliderPhysicsTest, AContactWithoutPointsFillsTheOtherColliderOnly) {
    auto& self = AddStaticBox("Self", Vector3(5, 5, 5));
    auto& other = AddStaticBox("Other", Vector3(0, 5, 0));
    auto& sensor = self.AddComponent<ObjectColliderPhysics>();
    testing::SensorLog log(sensor);
    engine::Collision collision;
    collision.collider = other.GetComponent<engine::Collider>();
    sensor.OnCollisionEnter(collision);
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter Other"}));
    EXPECT_EQ(log.records[0]->OtherCollider.get(), collision.collider);
    EXPECT_EQ(log.records[0]->Point, Vector3());
    // Self stands at (5, 5, 5), so measuring to the default point would give about 8.66; zero
    // shows that no distance was computed.
    EXPECT_EQ(log.records[0]->Distance, 0.0f);
}

} // namespace
} // namespace toolkit
