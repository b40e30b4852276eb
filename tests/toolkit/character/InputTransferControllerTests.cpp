/*
 * Exercises a component that mirrors inputs between two avatars. A test connects the rider's
 * controller with SetOtherAvatar, sets inputs on the sending side and runs frames, because values
 * cross when a frame runs and not when they are written. Unless the mode is Receive, the rider
 * sends. Leaving a connection must put the receiving side back to released and zero. The tests
 * read the state from the enabled flag, ConnectedInputs and OtherAvatar.
 */
#include "toolkit/character/InputTransferController.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using Mode = InputTransferController::TransferMode;

class InputTransferControllerTest : public testing::CharacterFixture {
protected:
    // The car declares Throttle before Jump, the rider the other way round, so the expected list
    // Jump, Throttle can only come from the rider's order. Movement drops out because the car
    // lacks it, and the boat shares Jump alone.
    InputTransferControllerTest()
        : rider(MakeAvatar("Rider", {{"Movement", InputType::Direction},
                                     {"Jump", InputType::Button},
                                     {"Throttle", InputType::Axis}})),
          car(MakeAvatar("Car", {{"Throttle", InputType::Axis}, {"Jump", InputType::Button}})),
          boat(MakeAvatar("Boat", {{"Jump", InputType::Button}})) {
        transfer = &rider.sceneObject().AddComponent<InputTransferController>();
    }

    AvatarOverallInput& rider;
    AvatarOverallInput& car;
    AvatarOverallInput& boat;
    InputTransferController* transfer = nullptr;
};

TEST_F(InputTransferControllerTest,
       ConnectingFindsCommonNamesInThisAvatarsOrderAndCopiesEachFrame) {
    transfer->SetOtherAvatar(&car);
    EXPECT_TRUE(transfer->enabled());
    EXPECT_EQ(transfer->ConnectedInputs, (std::vector<std::string>{"Jump", "Throttle"}));
    rider.Input("Throttle").Axis = 0.7f;
    rider.Input("Jump").SetIsPressed(true);
    Frame();
    EXPECT_FLOAT_EQ(car.Input("Throttle").Axis, 0.7f);
    EXPECT_TRUE(car.Input("Jump").isPressed());
}

TEST_F(InputTransferControllerTest, ReceiveCopiesTheOtherWay) {
    transfer->mode = Mode::Receive;
    transfer->SetOtherAvatar(&car);
    car.Input("Throttle").Axis = -1;
    Frame();
    EXPECT_FLOAT_EQ(rider.Input("Throttle").Axis, -1.0f);
}

TEST_F(InputTransferControllerTest, SwitchingReleasesTheOldReceiverBeforeConnecting) {
    transfer->SetOtherAvatar(&car);
    rider.Input("Jump").SetIsPressed(true);
    rider.Input("Throttle").Axis = 1;
    Frame();
    // Watching starts after the frame that pressed the car's Jump, so the count covers the switch
    // alone.
    testing::EventCount carReleases;
    carReleases.Watch(car.Input("Jump").OnRelease);
    transfer->SetOtherAvatar(&boat);
    // No frame has run since the switch, so SetOtherAvatar itself must release Jump and bring
    // Throttle from 1 back to 0.
    EXPECT_EQ(carReleases.calls, 1);
    EXPECT_FALSE(car.Input("Jump").isPressed());
    EXPECT_EQ(car.Input("Throttle").Axis, 0.0f);
    EXPECT_EQ(transfer->ConnectedInputs, std::vector<std::string>{"Jump"});
    transfer->SetOtherAvatar(&boat); // the same avatar again: nothing happens
    EXPECT_TRUE(transfer->enabled());
}

TEST_F(InputTransferControllerTest, ThisAvatarOrNoneDisablesAndNoCommonNamesLeaveTheListEmpty) {
    transfer->SetOtherAvatar(&car);
    transfer->SetOtherAvatar(&rider);
    EXPECT_FALSE(transfer->enabled());
    EXPECT_EQ(transfer->ConnectedInputs, (std::vector<std::string>{"Jump", "Throttle"}))
        << "kept while disabled";
    // Sharing no input is not a failure: the controller is enabled with nothing to copy, unlike
    // the cases of its own avatar or none.
    AvatarOverallInput& stranger = MakeAvatar("Stranger", {{"Fire", InputType::Button}});
    transfer->SetOtherAvatar(&stranger);
    EXPECT_TRUE(transfer->enabled());
    EXPECT_TRUE(transfer->ConnectedInputs.empty());
    transfer->SetOtherAvatar(nullptr);
    EXPECT_FALSE(transfer->enabled());
}

TEST_F(InputTransferControllerTest, AVanishedOtherAvatarDisconnectsAndReleasesThisSide) {
    // Receiving makes the rider the side that holds copied values, and so the side to be released
    // when the car goes.
    transfer->mode = Mode::Receive;
    transfer->SetOtherAvatar(&car);
    car.Input("Jump").SetIsPressed(true);
    car.Input("Throttle").Axis = 1;
    Frame();
    ASSERT_TRUE(rider.Input("Jump").isPressed());
    engine::Destroy(car.sceneObject());
    Frame(); // destroyed at the end of this frame
    Frame();
    EXPECT_FALSE(transfer->enabled());
    EXPECT_FALSE(rider.Input("Jump").isPressed()) << "no input stuck at its last value";
    EXPECT_EQ(rider.Input("Throttle").Axis, 0.0f);
    // A reference to a destroyed avatar differs from an empty one, so this shows that OtherAvatar
    // was reset and not just ignored.
    EXPECT_FALSE(transfer->OtherAvatar.IsDestroyed());
}

TEST_F(InputTransferControllerTest, WritingNoneAfterTheOtherWasDestroyedDisconnectsCleanly) {
    transfer->SetOtherAvatar(&car);
    transfer->SetEnabled(false); // so that the frame does not disconnect first
    engine::Destroy(car.sceneObject());
    Frame();
    ASSERT_TRUE(transfer->OtherAvatar.IsDestroyed());
    // OtherAvatar still refers to the destroyed car here, so writing none has to count as a change
    // and replace it with an empty reference.
    transfer->SetOtherAvatar(nullptr);
    EXPECT_FALSE(transfer->OtherAvatar.IsDestroyed());
    EXPECT_FALSE(transfer->enabled());
    transfer->SetOtherAvatar(&boat);
    Frame();
    EXPECT_TRUE(transfer->enabled());
}

TEST_F(InputTransferControllerTest, AnUndeclaredConnectedNameAbandonsTheFrameWithALoggedError) {
    transfer->SetOtherAvatar(&car);
    // The unknown name stands first, so Throttle would be copied after it. The car's 0 against the
    // rider's 1 shows that the loop stopped there and did not skip to the next name.
    transfer->ConnectedInputs = {"Missing", "Throttle"};
    rider.Input("Throttle").Axis = 1;
    Frame();
    EXPECT_EQ(car.Input("Throttle").Axis, 0.0f) << "the rest of the frame is skipped";
}

} // namespace
} // namespace toolkit
