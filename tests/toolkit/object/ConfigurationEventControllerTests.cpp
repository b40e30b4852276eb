/*
 * Raises mode switches on a ComponentBaseConfiguration and checks how a
 * ConfigurationEventController listening to it responds. AddController wires a controller to the
 * fixture's configuration and gives each entry a listener that records the entry's index in calls.
 * The tests invoke OnActiveModeSwitched themselves and compare calls with the captured log lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/ConfigurationEventController.h"

namespace toolkit {
namespace {

class ConfigurationEventControllerTest : public ::testing::Test {
protected:
    ConfigurationEventControllerTest() { RegisterToolkitTypes(); }

    // A controller watching `configuration`, with one entry per name.
    ConfigurationEventController& AddController(const std::vector<std::string>& names) {
        auto& object = world.scene().CreateObject("Controller");
        object.SetActive(false); // configured before it is created
        auto& controller = object.AddComponent<ConfigurationEventController>();
        controller.Configuration = engine::Ref<ComponentBaseConfiguration>(&configuration);
        for (std::size_t i = 0; i < names.size(); ++i) {
            controller.ModeEvents.push_back({names[i], {}});
        }
        // Listeners are added only once all entries exist, so that no event is moved by a growing
        // vector after it has been given one.
        for (std::size_t i = 0; i < names.size(); ++i) {
            controller.ModeEvents[i].Event.AddListener(
                [this, i] { calls.push_back(static_cast<int>(i)); });
        }
        object.SetActive(true);
        return controller;
    }

    engine::World world;
    // Initialized from world, so it has to stay declared after it.
    ComponentBaseConfiguration& configuration =
        world.scene().CreateObject("Config").AddComponent<ComponentBaseConfiguration>();
    std::vector<int> calls;
};

TEST_F(ConfigurationEventControllerTest, OnlyTheFirstEntryOfTheModeIsInvokedAfterTheLogLine) {
    AddController({"Walk", "Run", "Walk"});
    engine::LogCapture log;
    configuration.OnActiveModeSwitched.Invoke("Walk");
    configuration.OnActiveModeSwitched.Invoke("Run");
    configuration.OnActiveModeSwitched.Invoke("Swim");
    // Entry 2 also names Walk but is never reached, and Swim matches no entry, so it leaves a log
    // line and no call.
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Active mode = Walk", "Active mode = Run",
                                                     "Active mode = Swim"}));
}

TEST_F(ConfigurationEventControllerTest, WithoutAConfigurationItLogsAndStaysInert) {
    engine::LogCapture log;
    // Created active and without a Configuration, so the component starts up with nothing to
    // watch.
    auto& object = world.scene().CreateObject("Lonely");
    object.AddComponent<ConfigurationEventController>();
    EXPECT_TRUE(log.Contains("ConfigurationEventController on \"Lonely\": no Configuration to "
                             "watch"));
}

TEST_F(ConfigurationEventControllerTest, ADestroyedControllerNoLongerListens) {
    auto& controller = AddController({"Walk"});
    engine::Destroy(controller.sceneObject());
    // Destroy takes effect during a frame, so one has to run before the controller is gone.
    world.Frame(0.02f);
    engine::LogCapture log;
    configuration.OnActiveModeSwitched.Invoke("Walk");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(configuration.OnActiveModeSwitched.listenerCount(), 0u);
}

} // namespace
} // namespace toolkit
