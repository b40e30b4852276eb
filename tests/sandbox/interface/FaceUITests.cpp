#include "sandbox/interface/FaceUI.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"

namespace sandbox {
namespace {

using engine::Vector3;

class FaceUITest : public ::testing::Test {
protected:
    FaceUITest() {
        auto& eye = world.scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 3, -10});
        eye.AddComponent<engine::Camera>();
        target = &world.scene().CreateObject("Prop");
        target->transform().SetPosition({4, 1, 0});
        menu = &world.scene().CreateObject("Menu");
        menu->transform().SetPosition({-2, 0, 0});
        menu->transform().SetEulerAngles({0, 0, 40});
    }

    FaceUI& AddFace(bool follow) {
        menu->SetActive(false);
        auto& face = menu->AddComponent<FaceUI>();
        face._zeroY = follow;
        face.TransformObject = &target->transform();
        menu->SetActive(true);
        return face;
    }

    engine::World world;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* menu = nullptr;
};

TEST_F(FaceUITest, MenuLooksAwayFromTheCamera) {
    AddFace(false);
    world.Step(1, 0.02f);
    const Vector3 away = (menu->transform().position() - Vector3(0, 3, -10)).normalized();
    EXPECT_LT(Vector3::Distance(menu->transform().forward(), away), 1e-4f);
    EXPECT_EQ(menu->transform().position(), Vector3(-2, 0, 0));
}

TEST_F(FaceUITest, FollowModeKeepsTheMenuUprightAboveTheObject) {
    AddFace(true);
    target->transform().SetPosition({5, 2, 0});
    world.Step(1, 0.02f);
    EXPECT_EQ(menu->transform().position(), Vector3(6, 4, 0));
    EXPECT_NEAR(menu->transform().eulerAngles().z, 0.0f, 1e-3f);
}

} // namespace
} // namespace sandbox
