/*
 * Tests the view camera from its angle arithmetic up to the complete rig. Plain tests call the
 * static angle and origin functions with fixed numbers; the fixture tests start the rig, run
 * frames and read the look rotation, camera position, distance or field of view. Settings on the
 * Explore configuration are changed before StartRig, and timed expectations are worked out for
 * frames of 0.02 seconds.
 */
#include "toolkit/character/CameraViewController.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/runtime/World.h"
#include "tests/toolkit/character/CameraRigFixture.h"

namespace toolkit {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kTolerance = 1e-3f;

// Looking down counts as positive pitch, hence the minus sign on y. The result stays within 90
// degrees either way, so it cannot tell a view tipped past vertical from one short of it.
float PitchOf(const Quaternion& q) {
    const Vector3 f = q * Vector3::forward();
    return std::asin(-f.y) * engine::Mathf::Rad2Deg;
}
// Measured from +z towards +x, so a view along +x gives 90 degrees.
float YawOf(const Quaternion& q) {
    const Vector3 f = q * Vector3::forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

TEST(CameraViewAnglesTest, PitchStopsAtTheLimitAndYawWrapsWhenUnbounded) {
    const Vector2 xLimit{-180, 180};
    const Vector2 yLimit{-70, 70};
    Quaternion angles;
    CameraViewController::UpdateViewAngles(angles, {0, 85}, true, xLimit, yLimit);
    EXPECT_NEAR(PitchOf(angles), 70.0f, kTolerance);
    // Starting from the clamped 70, a turn of -200 leads to -130, which is held at -70.
    CameraViewController::UpdateViewAngles(angles, {0, -200}, true, xLimit, yLimit);
    EXPECT_NEAR(PitchOf(angles), -70.0f, kTolerance);

    angles = Quaternion::identity();
    // The range of -180 to 180 counts as unbounded, so 370 wraps to 10. The narrower range below
    // stops instead: 10 + 30 = 40 is held at 20.
    CameraViewController::UpdateViewAngles(angles, {370, 0}, true, xLimit, yLimit);
    EXPECT_NEAR(YawOf(angles), 10.0f, kTolerance);
    CameraViewController::UpdateViewAngles(angles, {30, 0}, true, {-20, 20}, yLimit);
    EXPECT_NEAR(YawOf(angles), 20.0f, kTolerance);
}

TEST(CameraViewAnglesTest, UnlimitedViewTurnsFreelyInItsOwnFrameWithRoll) {
    Quaternion angles;
    CameraViewController::UpdateViewAngles(angles, {0, 85}, false, {-180, 180}, {-70, 70});
    EXPECT_NEAR(PitchOf(angles), 85.0f, 0.05f) << "no limit";
    angles = Quaternion::identity();
    CameraViewController::UpdateViewAngles(angles, {0, 45}, false, {-180, 180}, {-70, 70});
    // After a 45 degree pitch, turning 90 degrees about the tilted up axis brings the right axis
    // to |y| = 0.707. A turn about world up would leave it level at 0.
    CameraViewController::UpdateViewAngles(angles, {90, 0}, false, {-180, 180}, {-70, 70});
    const Vector3 right = angles * Vector3::right();
    EXPECT_GT(std::abs(right.y), 0.5f) << "a yaw in the view's own frame rolls it";
}

TEST(CameraOriginTest, ZeroUpKeepsTheFrameAndForwardAlongUpIsReplaced) {
    Quaternion rotation = Quaternion::Euler(0, 30, 0);
    CameraViewController::UpdateOriginRotation(rotation, Vector3::forward(), Vector3(), 1);
    EXPECT_EQ(rotation, Quaternion::Euler(0, 30, 0));
    // Forward equals up here and so gives no heading; some other direction perpendicular to up has
    // to stand in.
    CameraViewController::UpdateOriginRotation(rotation, Vector3::up(), Vector3::up(), 1);
    EXPECT_NEAR(Vector3::Dot(rotation * Vector3::up(), Vector3::up()), 1.0f, kTolerance);
    EXPECT_NEAR((rotation * Vector3::forward()).y, 0.0f, kTolerance);
}

class CameraViewControllerTest : public testing::CameraRigFixture {};

TEST_F(CameraViewControllerTest, PublishesTheLookAndPlacesTheRigBehindTheOrigin) {
    StartRig();
    EXPECT_EQ(view->Mode, explore) << "the first configuration is taken";
    Frame(20);
    EXPECT_NEAR(view->camDistance(), 5.0f, 1e-3f);
    EXPECT_NEAR((hero->CameraPosition - Vector3(0, 1, -5)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((rigObject->transform().position() - hero->CameraPosition).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((hero->LookPosition - Vector3(0, 1, 50)).magnitude(), 0.0f, 1e-3f)
        << "the ray ignores the avatar's own capsule and runs to its end";

    Look(90, 0);
    Frame();
    EXPECT_NEAR(YawOf(hero->LookRotation), 90.0f, kTolerance);
}

TEST_F(CameraViewControllerTest, AWallBehindShortensAtOnceAndTheDistanceEasesBackOut) {
    StartRig();
    Frame(30);
    ASSERT_NEAR(view->camDistance(), 5.0f, 1e-3f);
    engine::SceneObject& wall = world.scene().CreateObject("Wall");
    wall.transform().SetPosition({0, 1, -3});
    wall.AddComponent<engine::BoxCollider>().size = {10, 10, 1};
    Frame();
    // The sphere of radius 0.1 touches the face at z = -2.5 after 2.4 of travel.
    EXPECT_NEAR(view->camDistance(), 2.3f, 1e-3f);

    engine::Destroy(wall);
    Frame(); // the wall goes at the end of this frame
    // The gap from 2.3 to 5 is 2.7, and halving it per frame gives 3.65, then 4.325.
    for (const float expected : {2.3f + 2.7f * 0.5f, 2.3f + 2.7f * 0.75f}) {
        Frame();
        EXPECT_NEAR(view->camDistance(), expected, 1e-3f);
    }
}

TEST_F(CameraViewControllerTest, AZeroDistanceIsFirstPersonAndAFovKickDecaysByThreeTenths) {
    explore->Distance = 0;
    explore->FOV = 60;
    explore->FOVLerp = 1;
    StartRig();
    EXPECT_NEAR((hero->CameraPosition - Vector3(0, 1, 0)).magnitude(), 0.0f, 1e-4f);
    view->FOVOffset = 10;
    // The offset shrinks to seven tenths per frame: 60 + 10, then 60 + 7, then 60 + 4.9. A FOVLerp
    // of 1 keeps the base value from adding easing of its own.
    for (const float expected : {70.0f, 67.0f, 64.9f}) {
        Frame();
        EXPECT_NEAR(eye->fieldOfView, expected, 1e-3f);
    }
}

TEST_F(CameraViewControllerTest, ZeroRotationAutoFollowReturnsAfterTheTimeout) {
    explore->Autofollow = AutofollowMode::ZeroRotation;
    explore->AutofollowLerp = 1;
    explore->AutofollowTimeout = 0.1f;
    StartRig();
    Look(40, 0);
    Frame();
    Look(0, 0);
    // Seven frames are 0.14 seconds, enough to pass the 0.1 second timeout. With a lerp of 1 the
    // next frame completes the return.
    Frame(7); // the timer runs out
    EXPECT_LT(view->viewResetTimer(), 0.0f);
    Frame();
    EXPECT_NEAR(YawOf(hero->LookRotation), 0.0f, kTolerance);
}

TEST_F(CameraViewControllerTest, VelocityAutoFollowTurnsTowardMotionAndIgnoresAJumpInPlace) {
    explore->Autofollow = AutofollowMode::AvatarVelocity;
    explore->AutofollowLerp = 1;
    explore->AutofollowTimeout = 0;
    StartRig();
    Frame();
    hero->transform().SetPosition({1, 0, 0}); // moves along +x
    Frame(2);
    EXPECT_NEAR(YawOf(hero->LookRotation), 90.0f, 0.01f);
    // Straight-up motion has no horizontal part and so no heading to follow. Dividing by that zero
    // length would give NaN, which is why w is checked in each frame.
    for (int i = 0; i < 5; ++i) {
        hero->transform().SetPosition({1, 1.0f + static_cast<float>(i), 0}); // straight up
        Frame();
        EXPECT_FALSE(std::isnan(hero->LookRotation.w));
    }
    EXPECT_NEAR(YawOf(hero->LookRotation), 90.0f, 0.01f) << "the last heading is kept";
}

TEST_F(CameraViewControllerTest, ZeroGravityWithNegativePhysicsGravityTurnsFreely) {
    explore->OriginUpSource = UpAxisSource::NegativePhysicsGravity;
    engine::Physics::SetGravity(Vector3());
    StartRig();
    EXPECT_FALSE(view->hasAxisUp());
    const Quaternion origin = view->originRotation();
    Look(0, 45);
    Frame();
    // With no up axis the look turns in the view's own frame, so pitch followed by yaw produces
    // roll, as in the unlimited angle test above.
    Look(90, 0);
    Frame();
    EXPECT_EQ(view->originRotation(), origin) << "the origin frame stops turning";
    EXPECT_GT(std::abs((hero->LookRotation * Vector3::right()).y), 0.5f) << "roll included";
}

TEST_F(CameraViewControllerTest, AnUndeclaredViewInputAbandonsTheFrame) {
    view->ViewDeltaDirection = "Look";
    StartRig();
    Frame();
    EXPECT_EQ(hero->LookRotation, Quaternion::identity());
}

} // namespace
} // namespace toolkit
