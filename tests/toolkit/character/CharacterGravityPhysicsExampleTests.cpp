/*
 * Checks a component that applies a constant force chosen from a list and turns the object's up
 * axis against it. The main object's body is kinematic, so the force itself does not move or turn
 * it and changes in orientation come from the component. Lists of one entry make the choice
 * predictable, while a two-entry list tests the periodic change.
 */
#include "toolkit/character/CharacterGravityPhysicsExample.h"

#include <set>

#include "engine/physics/Rigidbody.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;

class CharacterGravityPhysicsExampleTest : public testing::CharacterFixture {
protected:
    CharacterGravityPhysicsExampleTest() {
        object = &world.scene().CreateObject("Dummy");
        object->SetActive(false);
        object->AddComponent<engine::Rigidbody>().isKinematic = true;
        force = &object->AddComponent<engine::ConstantForce>();
        example = &object->AddComponent<CharacterGravityPhysicsExample>();
    }

    engine::SceneObject* object = nullptr;
    engine::ConstantForce* force = nullptr;
    CharacterGravityPhysicsExample* example = nullptr;
};

TEST_F(CharacterGravityPhysicsExampleTest, TheUpAxisTurnsAFractionTowardTheOppositeForceEachFrame) {
    example->GDirections = {{1000, 0, 0}};
    example->SlerpPower = 0.5f;
    object->SetActive(true);
    Frame();
    EXPECT_EQ(force->force, Vector3(1000, 0, 0));
    const float angle = Vector3::Angle(object->transform().up(), Vector3::up());
    EXPECT_NEAR(angle, 45.0f, 0.01f) << "half of the 90 degrees toward -x";
    // The turn is a fraction of what remains: 90 degrees leaves 45 after one frame and 22.5 after
    // two.
    Frame();
    EXPECT_NEAR(Vector3::Angle(object->transform().up(), Vector3(-1, 0, 0)), 22.5f, 0.01f);
}

TEST_F(CharacterGravityPhysicsExampleTest, AZeroForceLeavesTheOrientationAlone) {
    example->GDirections = {{0, 0, 0}};
    object->SetActive(true);
    Frame(5);
    EXPECT_TRUE(example->IgnoreGravity());
    EXPECT_EQ(object->transform().rotation(), engine::Quaternion::identity());
}

TEST_F(CharacterGravityPhysicsExampleTest, ANewForceIsPickedEveryPeriodAndAnEmptyListPicksNone) {
    example->GUpdatePeriod = 0.1f;
    example->GDirections = {{0, 1000, 0}, {0, -1000, 0}};
    object->SetActive(true);
    std::set<float> seen;
    for (int i = 0; i < 40; ++i) {
        Frame();
        // Forty frames are 0.8 seconds, or about eight periods of 0.1. A count of exactly two
        // means that both forces were picked and that no other value, such as zero, was recorded.
        seen.insert(force->force.y);
    }
    EXPECT_EQ(seen.size(), 2u);

    engine::SceneObject& other = world.scene().CreateObject("Empty");
    auto& otherForce = other.AddComponent<engine::ConstantForce>();
    // A non-zero preset, so that clearing the force could not pass for leaving it alone.
    otherForce.force = {1, 2, 3};
    other.AddComponent<CharacterGravityPhysicsExample>().GDirections.clear();
    Frame();
    EXPECT_EQ(otherForce.force, Vector3(1, 2, 3));
}

} // namespace
} // namespace toolkit
