/*
 * Follows an object from being picked up to being dropped. The hero's sender looks at the crate
 * and interacts; the pickup component then parents the crate to the sender and makes its body
 * kinematic without collisions, and Drop undoes both. The tests check parent, position, body flags
 * and velocity, and whether the sender can still find the crate as a receiver.
 */
#include "toolkit/character/ObjectPickupController.h"

#include "engine/physics/Rigidbody.h"
#include "tests/toolkit/character/InteractionFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;

// A crate with a body of its own stands on a shelf 3 ahead of the hero, whose body floats
// without gravity.
class ObjectPickupControllerTest : public testing::InteractionFixture {
protected:
    ObjectPickupControllerTest() {
        heroBody = &sender->sceneObject().AddComponent<engine::Rigidbody>();
        heroBody->useGravity = false;
        shelf = &world.scene().CreateObject("Shelf");
        InteractionReceiverController& receiver = MakeReceiver("Crate", {0, 1, 3});
        crate = &receiver.sceneObject();
        // Passing true keeps the world position, so the crate stays at (0, 1, 3) when it goes
        // under the shelf.
        crate->transform().SetParent(&shelf->transform(), true);
        crateBody = &crate->AddComponent<engine::Rigidbody>();
        // Without gravity the crate stays where it was placed and exact positions can be expected;
        // the sleeping test turns gravity on.
        crateBody->useGravity = false;
        pickup = &crate->AddComponent<ObjectPickupController>();
    }

    void PickUp() {
        // The look comes first, because the press acts on the receiver the sender has found.
        Look({0, 1, 3});
        PressInteract(*sender);
    }

    engine::Rigidbody* heroBody = nullptr;
    engine::SceneObject* shelf = nullptr;
    engine::SceneObject* crate = nullptr;
    engine::Rigidbody* crateBody = nullptr;
    ObjectPickupController* pickup = nullptr;
};

TEST_F(ObjectPickupControllerTest, PerformAttachesTheObjectToTheSenderWhereItIs) {
    PickUp();
    EXPECT_EQ(crate->transform().parent(), &sender->transform());
    EXPECT_EQ(crate->transform().position(), Vector3(0, 1, 3));
    EXPECT_TRUE(pickup->IsCarried());
    EXPECT_EQ(pickup->carrier().get(), &sender->transform());
    EXPECT_TRUE(crateBody->isKinematic);
    EXPECT_FALSE(crateBody->detectCollisions);
    Frame();
    EXPECT_FALSE(sender->HasReceiver()) << "a carried object is out of the casts";
}

TEST_F(ObjectPickupControllerTest, TheCarriedObjectFollowsACarrierMovedByItsPhysics) {
    PickUp();
    heroBody->SetVelocity({2, 0, 0});
    // 25 frames at 2 units per second make about 1 unit, so a frame is 0.02 s.
    Frame(25);
    EXPECT_NEAR(sender->transform().position().x, 1.0f, 0.05f);
    // The crate keeps the offset (0, 1, 3) it had when the hero stood at the origin.
    EXPECT_NEAR(
        (crate->transform().position() - (sender->transform().position() + Vector3(0, 1, 3)))
            .magnitude(),
        0.0f, 1e-4f);
    // The tolerance leaves room for the body to trail by one step: 2 * 0.02 = 0.04.
    EXPECT_NEAR((crateBody->position() - crate->transform().position()).magnitude(), 0.0f, 0.05f)
        << "the crate's body goes along";
}

TEST_F(ObjectPickupControllerTest, DropPutsItBackUnderItsParentMovingLikeTheCarrier) {
    pickup->Drop(); // not carried: nothing
    EXPECT_EQ(crate->transform().parent(), &shelf->transform());
    PickUp();
    heroBody->SetVelocity({2, 0, 0});
    Frame(5);
    const Vector3 where = crate->transform().position();
    pickup->Drop();
    EXPECT_FALSE(pickup->IsCarried());
    EXPECT_EQ(crate->transform().parent(), &shelf->transform());
    EXPECT_EQ(crate->transform().position(), where);
    EXPECT_FALSE(crateBody->isKinematic);
    EXPECT_TRUE(crateBody->detectCollisions);
    EXPECT_EQ(crateBody->velocity(), Vector3(2, 0, 0));
    // Five frames carried the crate about 0.2 along x, so the look has to aim at where.x.
    Look({where.x, 1, 3});
    EXPECT_TRUE(sender->HasReceiver()) << "on the shelf again, it can be looked at";
}

TEST_F(ObjectPickupControllerTest, ADroppedObjectFallsThoughItSleptBeforeItWasPickedUp) {
    crateBody->useGravity = true;
    engine::SceneObject& table = world.scene().CreateObject("Table");
    table.transform().SetPosition({0, 0.25f, 3});
    table.AddComponent<engine::BoxCollider>();
    Frame(150);
    // 150 frames are 3 s for the crate to settle. Without this assert the test could pass on a
    // body that was awake all along.
    ASSERT_TRUE(crateBody->IsSleeping());
    const float restingHeight = crate->transform().position().y;
    PickUp();
    Frame(5);
    pickup->Drop();
    // With its support gone the crate must fall; a body left asleep would stay at restingHeight.
    table.SetActive(false);
    Frame(10);
    EXPECT_LT(crate->transform().position().y, restingHeight - 0.1f);
}

TEST_F(ObjectPickupControllerTest, APickupWithoutAReceiverIsReported) {
    engine::LogCapture log;
    world.scene().CreateObject("Pebble").AddComponent<ObjectPickupController>();
    Frame();
    EXPECT_TRUE(Logged(log, "ObjectPickupController on \"Pebble\" has no "
                            "InteractionReceiverController beside it"));
}

} // namespace
} // namespace toolkit
