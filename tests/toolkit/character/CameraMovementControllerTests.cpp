/*
 * Drives a free-flying camera through named avatar inputs and measures how far it travels in one
 * frame under global and local motion. The fixture aims the camera 45 degrees down and 90 degrees
 * round, so ignoring the pitch and following it give clearly different results.
 */
#include "toolkit/character/CameraMovementController.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

class CameraMovementControllerTest : public testing::CharacterFixture {
protected:
    CameraMovementControllerTest() {
        avatar = &MakeAvatar("Flyer", {{"CameraHorizontal", InputType::Direction},
                                       {"CameraRise", InputType::Button},
                                       {"CameraDescend", InputType::Button}});
        camera = &world.scene().CreateObject("Camera", &avatar->transform());
        camera->transform().SetRotation(engine::Quaternion::Euler(45, 90, 0)); // down, facing +x
        mover = &camera->AddComponent<CameraMovementController>();
        // One frame lasts 0.02 seconds, yet the tests expect a full unit of travel, so Speed
        // counts units per frame and not per second.
        mover->Speed = 1;
    }
    engine::Vector3 Moved() {
        const engine::Vector3 before = camera->transform().position();
        Frame();
        return camera->transform().position() - before;
    }

    AvatarOverallInput* avatar = nullptr;
    engine::SceneObject* camera = nullptr;
    CameraMovementController* mover = nullptr;
};

TEST_F(CameraMovementControllerTest, GlobalMotionKeepsToTheHeadingAndRiseWins) {
    mover->ToggleMotionType();
    ASSERT_EQ(mover->Motion, CameraMovementController::MotionType::Global);
    avatar->Input("CameraHorizontal").Direction = {0, 1};
    const engine::Vector3 forward = Moved();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    avatar->Input("CameraHorizontal").Direction = {};
    avatar->Input("CameraRise").SetIsPressed(true);
    avatar->Input("CameraDescend").SetIsPressed(true);
    // Rise and descend are both held. A sum would cancel to zero, whereas +1 shows that rise takes
    // precedence.
    EXPECT_NEAR(Moved().y, 1.0f, 1e-4f);
}

TEST_F(CameraMovementControllerTest, LocalMotionFollowsTheFullRotationAndIsNormalised) {
    avatar->Input("CameraHorizontal").Direction = {0, 1};
    avatar->Input("CameraRise").SetIsPressed(true);
    const engine::Vector3 moved = Moved();
    EXPECT_NEAR(moved.magnitude(), 1.0f, 1e-4f) << "(0, 1, 1) is scaled to length 1";
    // Without the pitch, the scaled input would give y = 0.707, so a value under 0.5 shows that
    // the camera's tilt was applied.
    EXPECT_LT(moved.y, 0.5f) << "forward pitches down";
}

} // namespace
} // namespace toolkit
