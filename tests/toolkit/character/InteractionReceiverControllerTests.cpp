/*
 * Checks how an interaction receiver keeps track of the senders that focus it. Focus and unfocus
 * reach it as events, raised by a sender's cast during a frame or invoked directly by a test. It
 * counts distinct senders, becomes active with the first and inactive when the last one leaves.
 * The tests compare the fixture's event log with the expected order and empty it between phases.
 */
#include "toolkit/character/InteractionReceiverController.h"

#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "tests/toolkit/character/InteractionFixture.h"

namespace toolkit {
namespace {

using Events = std::vector<std::string>;

class InteractionReceiverControllerTest : public testing::InteractionFixture {
protected:
    // The rays start at (0, 1, 0) and (1, 1, 0), so both senders have a clear line to the door at
    // (0, 1, 5).
    InteractionReceiverControllerTest()
        : door(MakeReceiver("Door", {0, 1, 5})), second(MakeSender("Second", {1, 0, 0})) {}

    InteractionReceiverController& door;
    InteractionSenderController& second;
};

TEST_F(InteractionReceiverControllerTest, TwoSendersActivateOnceAndDeactivateWhenBothLookAway) {
    Look({0, 1, 5});
    // This frame also casts for Hero, who still looks at the door, yet the log has a single focus
    // event for him.
    Look(second, {0, 1, 5});
    EXPECT_EQ(door.focusCount(), 2);
    Look({0, 20, 5}); // up into the sky
    EXPECT_EQ(door.focusCount(), 1);
    Look(second, {0, 20, 5});
    EXPECT_EQ(door.focusCount(), 0);
    EXPECT_EQ(TakeEvents(),
              (Events{"Door focused Hero", "Door active", "Door focused Second",
                      "Door unfocused Hero", "Door unfocused Second", "Door inactive"}));
}

TEST_F(InteractionReceiverControllerTest, RepeatedFocusAndUnfocusOfOneSenderCountOnce) {
    Frame();
    // The log records each raised event, so the second focus shows up there, while the count stays
    // at 1 and no second "active" follows.
    door.OnSenderFocused.Invoke(sender);
    door.OnSenderFocused.Invoke(sender);
    EXPECT_EQ(door.focusCount(), 1);
    door.OnSenderUnfocused.Invoke(&second); // never focused: no change
    door.OnSenderUnfocused.Invoke(sender);
    door.OnSenderUnfocused.Invoke(sender);
    EXPECT_EQ(door.focusCount(), 0);
    EXPECT_EQ(TakeEvents(), (Events{"Door focused Hero", "Door active", "Door focused Hero",
                                    "Door unfocused Second", "Door unfocused Hero", "Door inactive",
                                    "Door unfocused Hero"}));
}

TEST_F(InteractionReceiverControllerTest, DisablingAFocusedReceiverForgetsItsSendersSilently) {
    Look({0, 1, 5});
    Look(second, {0, 1, 5});
    // Drops the focus events, so whatever the log holds later comes from disabling or from the
    // button.
    TakeEvents();
    engine::LogCapture log;
    door.SetEnabled(false);
    EXPECT_TRUE(log.Contains("Receiver has been disabled"));
    EXPECT_EQ(door.focusCount(), 0);
    EXPECT_TRUE(TakeEvents().empty()) << "no inactive event";
    // No frame has run since the door was disabled, so Hero has not cast again and still aims at
    // it.
    PressInteract(*sender);
    EXPECT_TRUE(TakeEvents().empty()) << "a disabled receiver performs nothing";
}

TEST_F(InteractionReceiverControllerTest, EventsBoundInASceneFileReactToFocusAndPerform) {
    // The listeners refer to the lamp's own id. The light starts disabled and the collider
    // enabled, so each event leaves a visible change. At x = -3 the lamp is clear of the door, and
    // its distance of about 5.8 is within the ray length of 10.
    const nlohmann::json file = nlohmann::json::parse(R"({"objects": [
        {"id": "1", "name": "Lamp", "transform": {"position": [-3, 1, 5]}, "components": [
            {"type": "BoxCollider"},
            {"type": "Light", "enabled": false},
            {"type": "InteractionReceiverController",
             "OnInteractionActive": {"listeners": [{"target": {"ref": "1"},
                 "component": "Light", "method": "SetEnabled", "args": [true]}]},
             "OnInteractionPerform": {"listeners": [{"target": {"ref": "1"},
                 "component": "BoxCollider", "method": "SetEnabled", "args": [false]}]}}]}]})");
    engine::SceneObject& lamp = *engine::SceneFile::Build(world.scene(), file, "lamp.json")[0];
    Look({-3, 1, 5});
    EXPECT_TRUE(lamp.GetComponent<engine::Light>()->enabled()) << "lit while looked at";
    PressInteract(*sender);
    EXPECT_FALSE(lamp.GetComponent<engine::BoxCollider>()->enabled());
}

} // namespace
} // namespace toolkit
