/*
 * Checks that an animator controller can be read from JSON files and that a broken file is refused
 * with a full list of its faults. The first test writes a clip and a controller, loads them,
 * builds a scene whose Animator refers to the controller, and follows the reference through play
 * and back out to scene text. The second gives one file many faults and matches each reported
 * problem by its JSON pointer.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneFileError.h"
#include "engine/runtime/World.h"
#include "tests/engine/anim/AnimationAssetRoot.h"

namespace engine {
namespace {

// Speed starts at 0.5, below the threshold of 1, so the controller rests in Idle until a test
// raises it. The trigger gives no default, and the If condition needs no threshold.
constexpr const char* kWalker = R"({"controller": "Walker",
  "parameters": [{"name": "Speed", "type": "Float", "default": 0.5},
                 {"name": "Weapon", "type": "Int", "default": 2},
                 {"name": "Grounded", "type": "Bool", "default": true},
                 {"name": "Jump", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "transitions": [{"destination": "Walk",
        "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": 1}]}]},
      {"name": "Walk", "motion": {"asset": "anim/step.json"}, "speed": 2}],
    "anyStateTransitions": [{"destination": "Idle",
        "conditions": [{"mode": "If", "parameter": "Jump"}]}]}]})";

TEST(RuntimeAnimatorControllerTest, LoadsParametersStatesAndTransitionsFromAFile) {
    RegisterAnimTypes(); // run alone, nothing else has named the animator yet
    World world;         // first, so that the files load into the cache the scene reads
    AnimationAssetRoot root("controller-tests-load");
    // The controller's Walk state names this clip by path, so the file must be there before the
    // controller is loaded.
    root.Write("anim/step.json", R"({"clip": "Step", "curves": [{"path": "",
        "positions": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]}]})");
    root.Write("anim/walker.json", kWalker);
    const Ref<RuntimeAnimatorController> controller =
        RuntimeAnimatorController::Load("anim/walker.json");
    EXPECT_EQ(controller->name, "Walker");
    ASSERT_EQ(controller->layers.size(), 1u);
    // The lookup gives a null pointer for a name the layer does not have, hence the assertion
    // before it is used.
    const AnimatorState* walk = controller->layers[0].FindState("Walk");
    ASSERT_NE(walk, nullptr);
    // Loading the same path again must compare equal to the motion the controller holds, so both
    // go through one cached clip.
    EXPECT_EQ(walk->motion, AnimationClip::Load("anim/step.json"));
    EXPECT_FLOAT_EQ(walk->speed, 2.0f);

    // An animator in a scene file plays it: defaults, then Idle -> Walk on Speed > 1.
    SceneFile::Build(world.scene(), nlohmann::json::parse(R"({"objects": [{"id": "1",
        "name": "Body", "components": [{"type": "Animator",
        "runtimeAnimatorController": {"asset": "anim/walker.json"}}]}]})"),
                     "walker-scene");
    Animator& animator = *world.scene().Find("Body")->GetComponent<Animator>();
    // The scene resolves the asset path to the controller loaded above instead of reading a second
    // one.
    EXPECT_EQ(animator.runtimeAnimatorController, controller);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Weapon"), 2);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    // Setting the parameter does not change the state by itself; the transition is taken in the
    // frame that follows, where 3 > 1 holds.
    animator.SetFloat("Speed", 3.0f);
    world.Frame(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Walk");
    // A controller that came from a file is saved as its asset path, not written out in full.
    EXPECT_EQ(
        SceneFile::Write(
            world.scene())["objects"][0]["components"][0]["runtimeAnimatorController"]["asset"],
        "anim/walker.json");
}

TEST(RuntimeAnimatorControllerTest, ReportsEveryProblemOfAFileWithItsPointer) {
    AnimationAssetRoot root("controller-tests-errors");
    // Eight faults sit in this one file. The first parameter has an unknown type, yet its name
    // still counts as taken, so the second "Speed" is reported too. The condition's absent
    // threshold is not a fault.
    root.Write("anim/bad.json", R"({"controller": "Bad",
      "parameters": [{"name": "Speed", "type": "Double"}, {"name": "Speed", "type": "Float"}],
      "layers": [{"name": "Base", "defaultState": "Run",
        "states": [{"name": "Idle", "motion": {"asset": "anim/none.json"},
                    "transitions": [{"destination": "Fly",
                      "conditions": [{"mode": "Greater", "parameter": "Height"}]}]},
                   {"name": "Idle", "colour": 1}]}]})");
    try {
        RuntimeAnimatorController::Load("anim/bad.json");
        // FAIL returns from the test, so a load that succeeds cannot slip past the checks in the
        // handler.
        FAIL() << "a broken controller must not load";
    } catch (const SceneFileError& error) {
        // The matcher wants exactly these eight problems in any order; one too many or too few
        // fails. Reading must therefore go on after a fault instead of stopping at the first.
        EXPECT_THAT(
            error.problems(),
            testing::UnorderedElementsAre(
                testing::HasSubstr("/parameters/0/type: expected one of \"Float\""),
                testing::HasSubstr(
                    "/parameters/1/name: parameter name \"Speed\" is empty or taken"),
                testing::HasSubstr("/layers/0/defaultState: no state \"Run\""),
                testing::HasSubstr("/layers/0/states/0/motion: the asset \"anim/none.json\""),
                testing::HasSubstr(
                    "/layers/0/states/0/transitions/0/conditions/0/parameter: no parameter"),
                testing::HasSubstr(
                    "/layers/0/states/0/transitions/0/destination: no state \"Fly\""),
                testing::HasSubstr("/layers/0/states/1/colour: unknown member"),
                testing::HasSubstr("/layers/0/states/1/name: layer \"Base\" already has")));
    }
}

} // namespace
} // namespace engine
