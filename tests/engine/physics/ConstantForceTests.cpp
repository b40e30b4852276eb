/*
 * Checks that a constant force acts in each physics step, either along world axes or turning with
 * the body.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConstantForce.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

TEST(ConstantForceTests, PushesEveryStep) {
    PhysicsTestWorld scene(false);
    SceneObject& box = scene.AddBox("Box", Vector3(), Vector3::one(), 2.0f);
    box.GetComponent<Rigidbody>()->useGravity = false;
    box.AddComponent<ConstantForce>().force = Vector3(4, 0, 0);
    scene.Step(10);
    // The acceleration is 4 / 2 = 2 m/s², and ten steps of 0.02 s make 0.4 m/s.
    EXPECT_NEAR(box.GetComponent<Rigidbody>()->velocity().x, 4.0f / 2.0f * 0.02f * 10, 1e-5f);
}

TEST(ConstantForceTests, RelativeForceTurnsWithTheBody) {
    PhysicsTestWorld scene(false);
    SceneObject& box = scene.AddBox("Box", Vector3());
    box.transform().SetRotation(Quaternion::AngleAxis(90, Vector3::up())); // local +z is world +x
    auto& body = *box.GetComponent<Rigidbody>();
    body.useGravity = false;
    // Keeps the body's heading, so the force stays along world +x: 1 N on 1 kg for 0.1 s gives 0.1
    // m/s.
    body.constraints = kFreezeRotation;
    box.AddComponent<ConstantForce>().relativeForce = Vector3(0, 0, 1);
    scene.Step(5);
    EXPECT_NEAR(body.velocity().x, 0.1f, 1e-5f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-5f);
}

} // namespace
} // namespace engine::testing
