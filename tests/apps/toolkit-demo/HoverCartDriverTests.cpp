/*
 * Checks how throttle and steer inputs become motion of a physics body, and what is logged when
 * that body is absent. The fixture builds a cart whose input component, rigidbody and driver sit
 * on one object; Drive writes the two axis values and steps the world, and the tests then read the
 * velocity and heading. Cart and world state carry over from one Drive call to the next within a
 * test.
 */
#include "apps/toolkit-demo/HoverCartDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit_demo {
namespace {

using engine::Vector3;

// A cart without gravity facing +z, its avatar declaring the throttle and steer axes.
class HoverCartDriverTest : public ::testing::Test {
protected:
    // The cart stays inactive while it is put together, so the driver first becomes active with
    // the body and both axis entries already in place.
    HoverCartDriverTest() {
        toolkit::RegisterToolkitTypes();
        cart.SetActive(false);
        body = &cart.AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        cart.AddComponent<engine::BoxCollider>();
        avatar = &cart.AddComponent<toolkit::AvatarOverallInput>();
        for (const char* axis : {"Throttle", "Steer"}) {
            toolkit::InputEntry entry;
            entry.key = axis;
            entry.value->Type = toolkit::InputType::Axis;
            avatar->Inputs.push_back(entry);
        }
        driver = &cart.AddComponent<HoverCartDriver>();
        cart.SetActive(true);
    }

    // The axis values stay set for all the steps, as if the player held the controls still.
    void Drive(float throttle, float steer, int steps) {
        avatar->Input("Throttle").Axis = throttle;
        avatar->Input("Steer").Axis = steer;
        world.Step(steps, 0.02f);
    }

    // The world has to be declared before the cart, since members are initialized in declaration
    // order and the cart is created in the world's scene.
    engine::World world;
    engine::SceneObject& cart = world.scene().CreateObject("Cart");
    engine::Rigidbody* body = nullptr;
    toolkit::AvatarOverallInput* avatar = nullptr;
    HoverCartDriver* driver = nullptr;
};

TEST_F(HoverCartDriverTest, ThrottleEasesTowardSpeedAlongTheHeadingAndSteerTurns) {
    Drive(1, 0, 1);
    // From rest, one step closes the fraction Acceleration * 0.02 of the gap to the target speed;
    // an Acceleration of 5, for example, would give a tenth of Speed.
    const float share = driver->Acceleration * 0.02f;
    EXPECT_NEAR(body->velocity().z, driver->Speed * share, 1e-3f) << "one step's share";
    Drive(1, 0, 200);
    EXPECT_NEAR(body->velocity().z, driver->Speed, 0.01f);
    Drive(-0.5f, 0, 200);
    EXPECT_NEAR(body->velocity().z, -0.5f * driver->Speed, 0.01f) << "backwards at half";
    // The earlier drives had no steer, so the heading starts at 0 and 50 steps of 0.02 s turn it
    // by TurnSpeed degrees.
    Drive(0, 1, 50); // a second at full steer
    EXPECT_NEAR(cart.transform().eulerAngles().y, driver->TurnSpeed, 1.0f);
}

TEST_F(HoverCartDriverTest, ACartWithoutItsBodyIsReported) {
    // Capturing starts before the components are added, so the report is caught whether it comes
    // then or during the step.
    engine::LogCapture log;
    engine::SceneObject& bare = world.scene().CreateObject("Bare");
    bare.AddComponent<toolkit::AvatarOverallInput>();
    bare.AddComponent<HoverCartDriver>();
    world.Step(1, 0.02f);
    EXPECT_TRUE(std::ranges::any_of(log.lines(), [](const std::string& line) {
        return line.find("HoverCartDriver on \"Bare\" needs an AvatarOverallInput and a "
                         "Rigidbody beside it") != std::string::npos;
    }));
}

} // namespace
} // namespace toolkit_demo
