// The playfield scene run headless with injected touches.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "sandbox/world/DummyMover.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "tests/sandbox/world/PlayfieldFixture.h"

namespace sandbox::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class PlayfieldTest : public PlayfieldFixture {
protected:
    void SetUp() override { LoadPlayfield(); }

    // Where a touch lands: the tag of the first collider under the pixel.
    std::string TagUnder(Vector2 pixel) const {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(Vector3(pixel)), hit)) {
            return "";
        }
        return hit.collider->tag();
    }
    // A pixel of open sky above the field.
    static constexpr Vector2 kSky{640, 650};
};

TEST_F(PlayfieldTest, TheCameraLooksAlongPlusZFromTheNegativeSideAtABackgroundField) {
    EXPECT_LT(camera->transform().position().z, 0.0f);
    EXPECT_NEAR(camera->transform().forward().z, 1.0f, 1e-5f);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_NE(camera->GetComponent<DummyMover>(), nullptr);
    EXPECT_EQ(drag->cameraHandler.get(), handler);
    EXPECT_TRUE(handler->isBlock);
    EXPECT_EQ(TagUnder(kSky), "Background") << "the backdrop";
    EXPECT_EQ(TagUnder(PixelOf({-4, 0, -1})), "Background") << "the floor in front of the field";
    ASSERT_NE(ObjectsLimeter::Instance(), nullptr);
    EXPECT_EQ(ObjectsLimeter::Instance()->_configValues, (std::vector<int>{5, 5, 5}));
}

TEST_F(PlayfieldTest, OneFingerPansOnlyAfterATouchThatBeganOnTheBackgroundAndWithinBounds) {
    const Vector3 start = handler->position();
    Down(kSky);
    ASSERT_FALSE(handler->isBlock);
    Drag(kSky, kSky + Vector2{-256, 0}, 8); // a fifth of the width: 4 units to the right
    EXPECT_NEAR(handler->position().x, start.x + 4, 1e-3f);
    EXPECT_FLOAT_EQ(handler->position().z, start.z);
    Drag(kSky + Vector2{-256, 0}, kSky + Vector2{-1200, -700}, 8);
    EXPECT_FLOAT_EQ(handler->position().x, CameraHandler::BoundsX.y);
    EXPECT_FLOAT_EQ(handler->position().y, CameraHandler::BoundsY.y);
    Up();
    EXPECT_TRUE(handler->isBlock);
    Drag(kSky, kSky + Vector2{400, 300}, 8);
    EXPECT_FLOAT_EQ(handler->position().x, CameraHandler::BoundsX.y) << "no new touch, no pan";
}

TEST_F(PlayfieldTest, PinchZoomsOnlyAfterATouchThatBeganOnTheBackground) {
    const float fov = camera->fieldOfView;
    Down(kSky, 0);
    Down(kSky + Vector2{0, -300}, 1);
    Move(kSky + Vector2{0, -340}, 1); // 40 px further apart
    EXPECT_NEAR(camera->fieldOfView, fov - 4, 1e-3f);
    Drag(kSky + Vector2{0, -340}, kSky + Vector2{0, -640}, 6, 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, CameraHandler::ZoomBounds.x);
    Up(0);
    Up(1);
    // Touching the ground from a body's side, a pinch does nothing.
    ASSERT_TRUE(handler->isBlock);
    Down(kSky + Vector2{100, -300}, 1);
    Down(kSky, 0);
    Move(kSky + Vector2{0, 200}, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, CameraHandler::ZoomBounds.x);
}

} // namespace
} // namespace sandbox::testing
