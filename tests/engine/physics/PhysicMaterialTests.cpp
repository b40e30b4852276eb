/*
 * Checks how two touching materials combine and what that does to bouncing and sliding bodies. The
 * combine rule is tested on plain numbers first, then through whole scenes in which a ball is
 * dropped or a stack is pushed. Materials are registered by name, and a collider refers to one by
 * that name.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

TEST(PhysicMaterialTests, CombineModesPickTheStrongerMode) {
    using C = PhysicMaterialCombine;
    // Where the modes differ, the stronger one decides, in the order Average, Minimum, Multiply,
    // Maximum: Multiply beats Minimum and gives 0.2 · 0.6 = 0.12.
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.6f, C::Average, C::Average), 0.4f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.6f, C::Average, C::Minimum), 0.2f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.6f, C::Multiply, C::Minimum), 0.12f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.6f, C::Multiply, C::Maximum), 0.6f);
}

TEST(PhysicMaterialTests, BouncyBallBouncesOffTheDefaultFloor) {
    for (const char* material : {"", "Rubber"}) {
        PhysicsTestWorld scene;
        PhysicMaterial::Register({"Rubber", 0.6f, 0.6f, 1.0f, PhysicMaterialCombine::Average,
                                  PhysicMaterialCombine::Maximum});
        SceneObject& ball = scene.AddSphere("Ball", Vector3(0, 2, 0));
        ball.GetComponent<Collider>()->material = material;
        // After 0.8 s the ball has reached the floor, as free fall would cover 3.1 m by then.
        // Tracking the height earlier would count the 2 m start as a bounce.
        scene.Step(40);
        float highest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            scene.Step(1);
            highest = std::max(highest, ball.transform().position().y);
        }
        EXPECT_EQ(highest > 1.5f, std::string(material) == "Rubber") << material;
    }
}

// A box on a box, its top pushed sideways (diagonally, so no single friction
// axis can hold it alone) by a share of its weight for 4 s: below the default
// coefficient (0.6) static friction holds both boxes, above it the top one slides.
TEST(PhysicMaterialTests, FrictionHoldsAPushedStackUntilThePushPassesTheCoefficient) {
    const struct {
        float shareOfWeight;
        bool slides;
    } cases[] = {{0.1f, false}, {0.5f, false}, {0.8f, true}};
    for (const auto& c : cases) {
        PhysicsTestWorld scene;
        SceneObject& low = scene.AddBox("Low", Vector3(0, 0.5f, 0));
        SceneObject& high = scene.AddBox("High", Vector3(0, 1.5f, 0));
        auto& body = *high.GetComponent<Rigidbody>();
        // The direction (0.6, 0, 0.8) has length 1, so the push is exactly that share of a 1 kg
        // box's weight. At 0.8 it is 7.85 N against at most 0.6 · 9.81 = 5.89 N of friction.
        const Vector3 push = Vector3(0.6f, 0, 0.8f) * (c.shareOfWeight * 9.81f);
        for (int i = 0; i < 200; ++i) {
            body.AddForce(push);
            scene.Step(1);
        }
        const auto drift = [](const SceneObject& box, float y) {
            return Vector3::Distance(box.transform().position(), Vector3(0, y, 0));
        };
        // The lower box stays put even while the top one slides: it is dragged with about 5.89 N,
        // but the floor carries both weights and can resist with up to 11.77 N.
        EXPECT_LT(drift(low, 0.5f), 0.01f) << c.shareOfWeight;
        if (c.slides) {
            EXPECT_GT(drift(high, 1.5f), 1.0f) << c.shareOfWeight;
        } else {
            EXPECT_LT(drift(high, 1.5f), 0.01f) << c.shareOfWeight;
        }
    }
}

TEST(PhysicMaterialTests, BadValuesAreRejected) {
    EXPECT_THROW(PhysicMaterial::Register({""}), std::invalid_argument);
    EXPECT_THROW(PhysicMaterial::Register({"Bad", -1.0f}), std::invalid_argument);
    EXPECT_EQ(&PhysicMaterial::Find("Unknown"), &PhysicMaterial::Default());
}

} // namespace
} // namespace engine::testing
