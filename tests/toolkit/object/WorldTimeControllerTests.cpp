/*
 * Exercises the time controller through whole world frames: a scale is set on the component, a
 * frame runs, and the global clock is read back. The fixture owns the world and one controller in
 * it. The cases cover the derived fixed step, a stopped clock, and a scale loaded from scene data.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/WorldTimeController.h"

namespace toolkit {
namespace {

class WorldTimeControllerTest : public ::testing::Test {
protected:
    WorldTimeControllerTest() { RegisterToolkitTypes(); }
    engine::World world;
    WorldTimeController& controller =
        world.scene().CreateObject("Time").AddComponent<WorldTimeController>();
};

TEST_F(WorldTimeControllerTest, TheFixedStepFollowsTheTimeScaleWithinItsClamps) {
    struct Case {
        float timeScale;
        float fixedStep;
    };
    // The step is 0.02 times the scale with a floor of 0.004: 0.25 gives 0.005, while 0.1 would
    // give 0.002 and is raised to 0.004.
    for (const Case c : {Case{1.0f, 0.02f}, Case{0.5f, 0.01f}, Case{0.25f, 0.005f},
                         Case{0.1f, 0.004f}, Case{0.0f, 0.004f}}) {
        controller.SetTimeScale(c.timeScale);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "not before the next frame";
        world.Frame(0.02f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), c.fixedStep) << c.timeScale;
        // Back to scale 1 through a full frame, because the next case first expects the clock to
        // read 1.
        controller.SetTimeScale(1.0f);
        world.Frame(0.02f);
    }
}

TEST_F(WorldTimeControllerTest, ScaleZeroStopsGameTime) {
    controller.SetTimeScale(0.0f);
    world.Frame(0.02f);
    const float time = engine::Time::time();
    world.Step(5, 0.02f);
    EXPECT_EQ(engine::Time::time(), time);
}

TEST_F(WorldTimeControllerTest, WritesClampButAStoredValueIsAppliedAsItIs) {
    controller.SetTimeScale(2.0f);
    EXPECT_EQ(controller.TimeScale(), 1.0f);
    controller.SetTimeScale(-1.0f);
    EXPECT_EQ(controller.TimeScale(), 0.0f);
    engine::SceneFile::Build(
        world.scene(),
        R"({"objects": [{"id": "1", "name": "Stored", "components": [{"type": "WorldTimeController", "timeScale": 2}]}]})"_json,
        "time.json");
    // Removes the fixture's controller so the loaded one alone sets the clock; the reference must
    // not be used after this.
    engine::DestroyImmediate(controller.sceneObject());
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.04f);
}

} // namespace
} // namespace toolkit
