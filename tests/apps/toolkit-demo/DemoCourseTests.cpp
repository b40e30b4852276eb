// The third-person course end to end: scripted keys, mouse motion and a virtual gamepad drive
// the character through the real binary; the dumps show its inputs, body and camera.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/apps/toolkit-demo/ToolkitDemoFixture.h"

namespace {

using nlohmann::json;

// Gives the course tests short readers for the hero, its inputs, ragdoll and camera. They return
// values or references into the dump they are given, so the tests keep each dump in a named local
// while using them.
class DemoCourseTest : public app_testing::ToolkitDemoFixture {
protected:
    static const json& Hero(const json& dump) { return Object(dump, "Hero"); }
    // Reads the first avatar in the dump, which the first test confirms to be the hero. The
    // value's type depends on the input; Movement is an [x, y] pair.
    static const json& Input(const json& dump, const std::string& name) {
        return dump.at("avatars").at(0).at("inputs").at(name).at("value");
    }
    // The ragdoll's head link: its position and kinematic flag.
    static const json& Head(const json& dump) {
        for (const json& link : dump.at("ragdolls").at(0).at("links")) {
            // Matches the full bone path, so moving a bone in the character's hierarchy makes this
            // throw instead of reading another link.
            if (link.at("bone") == "Hero/Ragdoll/Hips/Spine/Head") {
                return link;
            }
        }
        throw std::out_of_range("no head link");
    }
    static bool Grounded(const json& dump) {
        return Hero(dump).at("components").at("CharacterBasicController").at("isGrounded");
    }
    static double CamDistance(const json& dump) {
        return Object(dump, "Hero/Rig")
            .at("components")
            .at("CameraViewController")
            .at("camDistance");
    }
    // Axis 0 is x, 1 is height and 2 is z.
    static double Coordinate(const json& dump, int axis) {
        return Hero(dump).at("position").at(static_cast<std::size_t>(axis));
    }
};

TEST_F(DemoCourseTest, KeysAndMouseWalkTurnJumpOntoTheStepAndFallOffItsLedge) {
    // W goes down at frame 20 and is never released. The same held key therefore takes the hero
    // onto the step, off its far edge and, after the mouse turn at 130, along the new direction.
    const json events = {
        {{"frame", 20}, {"dump", At("start.json")}},
        {{"frame", 20}, {"keyDown", "w"}},
        {{"frame", 40}, {"key", "space"}},
        {{"frame", 95}, {"dump", At("step.json")}},
        {{"frame", 130}, {"dump", At("below.json")}},
        {{"frame", 130}, {"mouseMotion", {{"dx", 300}, {"dy", 0}}}},
        {{"frame", 131}, {"mouseMotion", {{"dx", 150}, {"dy", 0}}}},
    };
    const app_testing::RunResult result = Run(events, 180, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const json start = Dump("start.json");
    EXPECT_EQ(start.at("avatars").at(0).at("path"), "Hero");
    EXPECT_TRUE(start.at("avatars").at(0).at("HasPlayer"));
    EXPECT_TRUE(Grounded(start));
    // Bounded on both sides: pulled in by the wall, yet not collapsed onto the character. This
    // value is also the baseline for the check away from the wall.
    EXPECT_LT(CamDistance(start), 3.0) << "the wall behind the start shortens the camera";
    EXPECT_GT(CamDistance(start), 1.0);

    const json step = Dump("step.json");
    EXPECT_NEAR(Coordinate(step, 1), 0.5, 0.05) << "standing on the step";
    EXPECT_TRUE(Grounded(step));
    // W alone gives no sideways part and full forward, in [x, y] order.
    EXPECT_EQ(Input(step, "Movement"), json::array({0.0, 1.0}));

    const json below = Dump("below.json");
    EXPECT_NEAR(Coordinate(below, 1), 0.0, 0.05) << "fallen off the step's far edge";
    // A height near 0 would also be true before the step; only z shows that the hero has crossed
    // it.
    EXPECT_GT(Coordinate(below, 2), 5.5);
    EXPECT_TRUE(Grounded(below));
    EXPECT_GT(CamDistance(below), CamDistance(start) + 0.5) << "away from the wall";

    const json& end = result.dump;
    // The two motions add up to 300 + 150 = 450 pixels, which give 90 degrees, or 0.2 degrees a
    // pixel.
    EXPECT_NEAR(Hero(end).at("rotation").at(1).get<double>(), 90.0, 1.0) << "turned by the mouse";
    EXPECT_GT(Coordinate(end, 0), 1.5) << "walking along +x after the turn";
}

TEST_F(DemoCourseTest, AVirtualGamepadWalksTheCharacterAndItsRagdollGoesLimpAndBack) {
    // The stick is held from 10 to 60, one second of walking. The limp dump comes 100 frames after
    // the first press of y and shares frame 180 with the second, which must switch the ragdoll
    // back.
    const json events = {
        {{"frame", 5}, {"gamepadConnect", true}},
        {{"frame", 10}, {"gamepadAxis", {{"axis", "lefty"}, {"value", 1.0}}}},
        {{"frame", 60}, {"gamepadAxis", {{"axis", "lefty"}, {"value", 0.0}}}},
        {{"frame", 60}, {"dump", At("walked.json")}},
        // One press toggles the ragdoll on; holding on changes nothing more.
        {{"frame", 80}, {"gamepadButton", {{"button", "y"}, {"down", true}}}},
        {{"frame", 120}, {"gamepadButton", {{"button", "y"}, {"down", false}}}},
        {{"frame", 180}, {"dump", At("limp.json")}},
        {{"frame", 180}, {"gamepadButton", {{"button", "y"}, {"down", true}}}},
        {{"frame", 182}, {"gamepadButton", {{"button", "y"}, {"down", false}}}},
    };
    // Ends 12 frames after the second press, so 0.24 s has to be enough for the head to return to
    // the animated pose.
    const app_testing::RunResult result = Run(events, 192, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const json walked = Dump("walked.json");
    EXPECT_GT(Coordinate(walked, 2), 1.0);
    const json& hub = Object(walked, "Hero/Rig/Layouts/HeroLayout/MovementHub");
    EXPECT_EQ(hub.at("components").at("InputHubController").at("inputMode"), 3) << "Gamepad";

    const json limp = Dump("limp.json");
    // In this dump "enabled" reads false while the body is limp and true once the animation has it
    // again. The links' kinematic flag changes along with it.
    EXPECT_FALSE(limp.at("ragdolls").at(0).at("enabled"));
    EXPECT_FALSE(Head(limp).at("kinematic"));
    // The head has to be below 0.4 while limp and above 1.5 afterwards, so flags that change
    // without moving the body do not pass.
    EXPECT_LT(Head(limp).at("position").at(1).get<double>(), 0.4) << "the head lies low";
    const json& end = result.dump;
    EXPECT_TRUE(end.at("ragdolls").at(0).at("enabled"));
    EXPECT_TRUE(Head(end).at("kinematic"));
    EXPECT_GT(Head(end).at("position").at(1).get<double>(), 1.5) << "back on the animation";
}

} // namespace
