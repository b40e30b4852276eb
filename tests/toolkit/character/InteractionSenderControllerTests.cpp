/*
 * Covers the cast that decides what a character can interact with. During a frame the sender casts
 * from RayOrigin towards the avatar's LookPosition, stores the collider it hit and looks for a
 * receiver on that object or above it. A change of receiver raises unfocus and focus events, and
 * the interact button performs on the receiver in focus. The tests place boxes, aim with Look,
 * which also runs the frame, and then compare the sender's state and the event log.
 */
#include "toolkit/character/InteractionSenderController.h"

#include "engine/core/Log.h"
#include "tests/toolkit/character/InteractionFixture.h"

namespace toolkit {
namespace {

using Events = std::vector<std::string>;
using engine::Vector3;

class InteractionSenderControllerTest : public testing::InteractionFixture {};

TEST_F(InteractionSenderControllerTest, FocusesTheReceiverAboveTheColliderItLooksAt) {
    // The collider sits on the child "Part" and the receiver on its parent, so the sender has to
    // climb from the hit object to find it.
    InteractionReceiverController& chest = MakeReceiver("Chest", {0, 1, 4}, true);
    Look({0, 1, 4});
    EXPECT_EQ(sender->Receiver().get(), &chest);
    EXPECT_TRUE(sender->HasReceiver());
    EXPECT_EQ(sender->receiverCollider->name(), "Part");
    Look({0, 20, 4});
    EXPECT_FALSE(sender->HasReceiver());
    EXPECT_FALSE(sender->receiverCollider);
    EXPECT_EQ(TakeEvents(), (Events{"Chest focused Hero", "Chest active", "Chest unfocused Hero",
                                    "Chest inactive"}));
}

TEST_F(InteractionSenderControllerTest, TwoCollidersOfOneReceiverKeepTheFocusQuietly) {
    InteractionReceiverController& wall = MakeReceiver("Wall", {0, 1, 4});
    engine::SceneObject& wing = world.scene().CreateObject("Wing", &wall.transform());
    // In the world the wing is centred at (2, 1, 4) and spans x from 1.5 to 2.5. The wall ends at
    // 0.5, so the second look can only hit the wing.
    wing.transform().SetLocalPosition({2, 0, 0});
    wing.AddComponent<engine::BoxCollider>();
    Look({0, 1, 4});
    TakeEvents();
    Look({2, 1, 4});
    EXPECT_EQ(sender->receiverCollider->name(), "Wing");
    EXPECT_EQ(sender->Receiver().get(), &wall);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(InteractionSenderControllerTest, TurningFromOneReceiverToAnotherUnfocusesFirst) {
    MakeReceiver("A", {-1, 1, 4});
    MakeReceiver("B", {1, 1, 4});
    Look({-1, 1, 4});
    TakeEvents();
    Look({1, 1, 4});
    // The old receiver finishes with its inactive event before the new one hears of its focus, so
    // the two are not active at once.
    EXPECT_EQ(TakeEvents(),
              (Events{"A unfocused Hero", "A inactive", "B focused Hero", "B active"}));
}

TEST_F(InteractionSenderControllerTest, ACastHitsOnlySolidCollidersWithinItsReach) {
    const struct {
        const char* name;
        float rayLength;
        float thickness;
        Vector3 look; // the receiver stands at (0, 1, 4)
        bool focused;
    } cases[] = {
        {"straight at it", 10, 0, {0, 1, 4}, true},
        {"out of reach", 3, 0, {0, 1, 4}, false},
        {"thin ray beside it", 10, 0, {0.9f, 1, 4}, false},
        {"thick cast beside it", 10, 0.5f, {0.9f, 1, 4}, true},
    };
    MakeReceiver("Box", {0, 1, 4});
    engine::SceneObject& fog = world.scene().CreateObject("Fog");
    fog.transform().SetPosition({0, 1, 2});
    fog.AddComponent<engine::BoxCollider>().isTrigger = true; // in the way, but a trigger
    for (const auto& c : cases) {
        // Looks straight up first to drop the focus of the previous case, which could otherwise
        // pass for a hit in this one.
        Look({0, 20, 0});
        sender->RayLength = c.rayLength;
        sender->RayThickness = c.thickness;
        Look(c.look);
        EXPECT_EQ(sender->HasReceiver(), c.focused) << c.name;
    }
}

TEST_F(InteractionSenderControllerTest, ColliderWithoutAReceiverClearsTheFocus) {
    MakeReceiver("Box", {0, 1, 4});
    // Without a collider the pillar does not stop the ray, so the first look reaches the box
    // behind it. Once it has one, it is the nearer hit.
    engine::SceneObject& pillar = world.scene().CreateObject("Pillar");
    pillar.transform().SetPosition({0, 1, 2});
    Look({0, 1, 4});
    ASSERT_TRUE(sender->HasReceiver());
    pillar.AddComponent<engine::BoxCollider>();
    Look({0, 1, 4});
    EXPECT_FALSE(sender->HasReceiver());
    // The stored collider says what was hit, even where no receiver belongs to it.
    EXPECT_EQ(sender->receiverCollider->name(), "Pillar");
}

TEST_F(InteractionSenderControllerTest, InteractPerformsOnlyOnAFocusedReceiver) {
    MakeReceiver("Lever", {0, 1, 4});
    Look({0, 20, 4});
    PressInteract(*sender);
    EXPECT_TRUE(TakeEvents().empty()) << "nothing focused";
    Look({0, 1, 4});
    TakeEvents();
    PressInteract(*sender);
    EXPECT_EQ(TakeEvents(), (Events{"Lever perform Hero"}));
}

TEST_F(InteractionSenderControllerTest, DisablingTheSenderUnfocuses) {
    MakeReceiver("Lever", {0, 1, 4});
    Look({0, 1, 4});
    TakeEvents();
    sender->SetEnabled(false);
    EXPECT_FALSE(sender->HasReceiver());
    EXPECT_FALSE(sender->receiverCollider);
    // Both events are there without another frame, so disabling itself ends the focus and does not
    // leave the receiver active.
    EXPECT_EQ(TakeEvents(), (Events{"Lever unfocused Hero", "Lever inactive"}));
    PressInteract(*sender);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(InteractionSenderControllerTest, ASenderWithoutAnAvatarOrItsButtonIsReported) {
    engine::LogCapture log;
    // Two broken setups share this log: a sender with no avatar, and Hero's sender asking for a
    // button his avatar does not declare.
    auto& lonely = world.scene().CreateObject("Lonely").AddComponent<InteractionSenderController>();
    sender->InteractButton = "Use";
    Frame(2);
    EXPECT_TRUE(Logged(log, "InteractionSenderController on \"Lonely\" has no "
                            "AvatarOverallInput at or above it"));
    EXPECT_FALSE(lonely.HasReceiver());
    EXPECT_TRUE(Logged(log, "Use")) << "the missing input is named";
}

} // namespace
} // namespace toolkit
