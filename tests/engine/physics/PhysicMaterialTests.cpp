#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

TEST(PhysicMaterialTests, CombineModesPickTheStrongerMode) {
    using C = PhysicMaterialCombine;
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
        scene.Step(40);
        float highest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            scene.Step(1);
            highest = std::max(highest, ball.transform().position().y);
        }
        EXPECT_EQ(highest > 1.5f, std::string(material) == "Rubber") << material;
    }
}

TEST(PhysicMaterialTests, BadValuesAreRejected) {
    EXPECT_THROW(PhysicMaterial::Register({""}), std::invalid_argument);
    EXPECT_THROW(PhysicMaterial::Register({"Bad", -1.0f}), std::invalid_argument);
    EXPECT_EQ(&PhysicMaterial::Find("Unknown"), &PhysicMaterial::Default());
}

} // namespace
} // namespace engine::testing
