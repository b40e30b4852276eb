/*
 * Checks how a state chosen by name is written into animator parameters as frames run. Two tests
 * build the driver in code through AddStates, pick a state, run frames and read the animator. The
 * last one loads the same components from scene data, where selecting a state on one component
 * sets the active state of the other through an event binding. In both set-ups the choice itself
 * is immediate, while the parameters follow with the next frame.
 */
#include "toolkit/object/ObjectStateAnimator.h"

#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/ObjectStateController.h"

namespace toolkit {
namespace {

// An animator with Speed (float), Armed (bool) and Gear (int); states Run and
// Idle, and a default that parks Speed at -1.
class ObjectStateAnimatorTest : public ::testing::Test {
protected:
    ObjectStateAnimatorTest() {
        RegisterToolkitTypes();
        controller->AddFloat("Speed", 0.0f).AddBool("Armed", false).AddInt("Gear", 0);
    }
    // Lerp is the share of the remaining way covered per frame, so 1 lands on the target in a
    // single frame.
    static ObjectStateAnimator::State Make(const std::string& name, float speed, float lerp) {
        ObjectStateAnimator::State state;
        state.name = name;
        FloatParameter f;
        f.name = "Speed";
        f.Value = speed;
        f.Lerp = lerp;
        state.Floats.push_back(f);
        return state;
    }
    // The object stays inactive until the animator has its controller and the driver its states,
    // so the components wake up with everything in place. The returned driver belongs to the
    // object in the world.
    ObjectStateAnimator& AddStates(std::vector<ObjectStateAnimator::State> states) {
        auto& object = world.scene().CreateObject("Walker");
        object.SetActive(false);
        auto& walker = object.AddComponent<engine::Animator>();
        walker.runtimeAnimatorController = controller;
        auto& driver = object.AddComponent<ObjectStateAnimator>();
        driver.States = std::move(states);
        // No state in these tests aims for -1, so reading it shows that the default was applied.
        driver.Default = Make("", -1.0f, 1.0f);
        object.SetActive(true);
        return driver;
    }

    engine::World world;
    engine::Ref<engine::RuntimeAnimatorController> controller =
        engine::RuntimeAnimatorController::Create("Walker");
};

TEST_F(ObjectStateAnimatorTest, AFloatApproachesItsTargetByTheLerpFractionEachFrame) {
    auto& driver = AddStates({Make("Run", 1.0f, 0.5f)});
    auto& walker = *driver.sceneObject().GetComponent<engine::Animator>();
    driver.SetActiveState("Run");
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.02f);
        seen.push_back(walker.GetFloat("Speed"));
    }
    // Each frame halves the distance to 1: 0 + 0.5, then + 0.25, then + 0.125. These values are
    // exact in binary, so the floats can be compared for equality.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.75f, 0.875f}));
}

TEST_F(ObjectStateAnimatorTest, UnknownOrEmptyStatesFallBackToTheDefaultOrToNothing) {
    auto run = Make("Run", 3.0f, 1.0f);
    BoolParameter armed;
    armed.name = "Armed";
    armed.Value = true;
    IntParameter gear;
    gear.name = "Gear";
    gear.Value = 4;
    run.Booleans.push_back(armed);
    run.Integers.push_back(gear);
    // The second state has the same name but aims for 9, so reading 3 proves that the first match
    // wins.
    auto& driver = AddStates({run, Make("Run", 9.0f, 1.0f)});
    auto& walker = *driver.sceneObject().GetComponent<engine::Animator>();

    driver.SetActiveState("Run");
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(walker.GetFloat("Speed"), 3.0f) << "the first of two states named Run";
    EXPECT_TRUE(walker.GetBool("Armed"));
    EXPECT_EQ(walker.GetInteger("Gear"), 4);

    // No state has this name, so the default takes over and pulls Speed from 3 to -1.
    driver.SetActiveState("Fly");
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(walker.GetFloat("Speed"), -1.0f);

    // With the default switched off and no matching state, the driver has nothing to write. The
    // values set by hand below must therefore survive the frame.
    driver.UseDefaultState = false;
    driver.SetActiveState("");
    walker.SetFloat("Speed", 7.0f);
    walker.SetInteger("Gear", 1);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(walker.GetFloat("Speed"), 7.0f) << "no parameter is touched";
    EXPECT_EQ(walker.GetInteger("Gear"), 1);
}

// A state controller's OnSelect writes a constant into ActiveState, bound in the file.
TEST_F(ObjectStateAnimatorTest, ASelectedStateDrivesTheAnimatorThroughAFileBinding) {
    // The listener's target refers to id 1, the Walker itself; the component and property names
    // then lead to ActiveState on its animator driver, and "Run" is the constant to be written.
    const nlohmann::json file = nlohmann::json::parse(R"({"objects": [{"id": "1",
      "name": "Walker", "components": [
        {"type": "Animator"},
        {"type": "ObjectStateAnimator", "UseDefaultState": false,
         "States": [{"name": "Run", "Floats": [{"name": "Speed", "Value": 2, "Lerp": 1}]}]},
        {"type": "ObjectStateController", "States": [{"name": "Still"}, {"name": "Running",
         "OnSelect": {"listeners": [{"target": {"ref": "1"}, "component": "ObjectStateAnimator",
                                     "property": "ActiveState", "args": ["Run"]}]}}]}]}]})");
    engine::SceneFile::Build(world.scene(), file, "walker");
    engine::SceneObject& walker = *world.scene().Find("Walker");
    // The file gives the Animator no controller, so it is assigned here, before the first frame
    // needs the Speed parameter.
    walker.GetComponent<engine::Animator>()->runtimeAnimatorController = controller;
    world.Frame(0.02f);
    // No state is active and the default is off, so Speed still has the controller's initial 0.
    EXPECT_FLOAT_EQ(walker.GetComponent<engine::Animator>()->GetFloat("Speed"), 0.0f);
    // One call has to reach Running, the second entry, whose OnSelect holds the binding. The name
    // arrives during the call, before another frame runs.
    walker.GetComponent<ObjectStateController>()->SelectNext();
    EXPECT_EQ(walker.GetComponent<ObjectStateAnimator>()->ActiveState(), "Run");
    world.Frame(0.02f);
    // With a Lerp of 1, a single frame is enough to reach 2.
    EXPECT_FLOAT_EQ(walker.GetComponent<engine::Animator>()->GetFloat("Speed"), 2.0f);
}

} // namespace
} // namespace toolkit
