/*
 * Checks how the camera handler turns finger, mouse and wheel input into panning and zooming.
 * Input is injected first and takes effect when the world steps, and the first frame of each
 * gesture only records a starting point, so a test needs a second movement before anything
 * changes. Panning moves the camera against the drag, by 20 units for a full screen width or
 * height. Pinching changes the field of view by 0.1 degree per pixel. A handler starts blocked, so
 * most tests call UnBlock before their first gesture.
 */
#include "sandbox/world/CameraHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/sandbox/world/DragCameraFixture.h"

namespace sandbox::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// The handler on its own: the drag system, which blocks and unblocks it, is off.
class CameraHandlerTest : public DragCameraFixture {
protected:
    CameraHandlerTest() { drag->SetEnabled(false); }
    Vector3 Position() const { return handler->transform().position(); }
    void ExpectPosition(float x, float y) const {
        EXPECT_NEAR(Position().x, x, 1e-4f);
        EXPECT_NEAR(Position().y, y, 1e-4f);
        EXPECT_FLOAT_EQ(Position().z, -10.0f) << "the camera's depth never changes";
    }
    // Two fingers down together: the pinch's first frame.
    void PinchDown(Vector2 a, Vector2 b) {
        // Both touches are injected before the single step, so the handler never sees a frame with
        // one finger, which would begin a pan.
        world.input().InjectTouchDown(0, a);
        world.input().InjectTouchDown(1, b);
        world.Step(1, kFrame);
    }
};

struct PanCase {
    const char* name;
    Vector2 drag; // pixels on the 1000 x 500 screen
    Vector2 expected;
};

TEST_F(CameraHandlerTest, OneFingerPanFollowsTheFingerWithinTheBounds) {
    // From (8, 5), 100 of 1000 px to the right is a tenth of 20 units, giving x = 6, and 50 of 500
    // px up gives y = 3. The other cases overshoot and are clamped: 600 px left would reach x = 20
    // but stops at 17. The bounds are 0 to 17 in x and 2 to 9 in y.
    const PanCase cases[] = {
        {"right 100 px", {100, 0}, {6, 5}}, {"up 50 px", {0, 50}, {8, 3}},
        {"past x max", {-600, 0}, {17, 5}}, {"past x min", {500, 0}, {0, 5}},
        {"past y min", {0, 200}, {8, 2}},   {"past y max", {0, -200}, {8, 9}},
    };
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.name);
        handler->transform().SetPosition({8, 5, -10});
        handler->UnBlock();
        Down({500, 250});
        ExpectPosition(8, 5); // the first frame only records the finger
        Move(Vector2{500, 250} + c.drag);
        ExpectPosition(c.expected.x, c.expected.y);
        Up();
    }
}

// The pan is measured from the previous frame, not from the press. Otherwise the finger held 100
// px away would move the camera 2 more units in each of the five frames.
TEST_F(CameraHandlerTest, AStationaryFingerDoesNotPan) {
    handler->UnBlock();
    Down({500, 250});
    Move({600, 250});
    world.Step(5, kFrame);
    ExpectPosition(6, 5);
}

struct PinchCase {
    float startFov;
    float spread; // pixels the fingers move apart in one frame
    float expectedFov;
};

TEST_F(CameraHandlerTest, PinchZoomsByTheChangeOfFingerDistanceWithinTheZoomBounds) {
    // Spreading by 50 px takes 5 degrees off, so 60 becomes 55, and closing by 50 px adds 5. The
    // second and fourth cases would reach 17 and 67, and stop at the bounds of 20 and 65.
    const PinchCase cases[] = {{60, 50, 55}, {22, 50, 20}, {40, -50, 45}, {62, -50, 65}};
    for (const PinchCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fov " << c.startFov << ", spread " << c.spread);
        camera->fieldOfView = c.startFov;
        handler->UnBlock();
        PinchDown({400, 250}, {600, 250});
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.startFov) << "the first frame does not zoom";
        Move({600 + c.spread, 250}, 1);
        EXPECT_NEAR(camera->fieldOfView, c.expectedFov, 1e-4f);
        ExpectPosition(8, 5);
        Up(0);
        Up(1);
    }
}

TEST_F(CameraHandlerTest, LiftingAFingerAndPuttingItBackStartsANewPinch) {
    handler->UnBlock();
    PinchDown({400, 250}, {600, 250});
    Move({650, 250}, 1);
    ASSERT_NEAR(camera->fieldOfView, 55, 1e-4f);
    Up(1);
    world.Step(1, kFrame);
    // The distance is now 500 px against the 250 px last seen; comparing the two would drop the
    // view by 25 degrees. The next move adds 20 px, hence 2 degrees and 53.
    Down({900, 250}, 1); // 250 px further apart than before: no zoom on this first frame
    EXPECT_NEAR(camera->fieldOfView, 55, 1e-4f);
    Move({920, 250}, 1);
    EXPECT_NEAR(camera->fieldOfView, 53, 1e-4f);
}

TEST_F(CameraHandlerTest, MouseDragPansAndWheelZooms) {
    // Without touch support the handler reads the mouse, and the same 100 px drag must give the
    // same 2 units.
    world.input().touchSupported = false;
    handler->UnBlock();
    world.input().InjectMousePosition({500, 250});
    world.input().InjectMouseButton(0, true);
    world.Step(1, kFrame);
    world.input().InjectMousePosition({600, 250});
    world.Step(1, kFrame);
    ExpectPosition(6, 5);

    world.input().InjectMouseWheel({0, 10});
    world.Step(1, kFrame);
    // The axis value is read back rather than assumed, so the expectation does not depend on how a
    // wheel notch is scaled.
    const float axis = world.input().GetAxis("Mouse ScrollWheel");
    EXPECT_GT(axis, 0.0f);
    EXPECT_NEAR(camera->fieldOfView, 60 - axis * CameraHandler::ZoomSpeedMouse, 1e-4f)
        << "rolling forward narrows the view";
}

// Goes through a drag, a pinch and a wheel turn in one blocked session, each large enough to show
// if it got through.
TEST_F(CameraHandlerTest, WhileBlockedNeitherFingersNorWheelMoveTheCameraButPressesAreRecorded) {
    ASSERT_TRUE(handler->isBlock) << "blocked from the start";
    Down({500, 250});
    EXPECT_EQ(handler->lastPanPosition, Vector3(500, 250, 0));
    Move({700, 300});
    world.input().InjectTouchDown(1, {100, 100});
    world.Step(1, kFrame);
    Move({0, 0}, 1);
    Up(0);
    Up(1);
    world.input().touchSupported = false;
    world.input().InjectMouseWheel({0, 10});
    world.Step(1, kFrame);
    ExpectPosition(8, 5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

// A pinch during a pan: only the finger that began the gesture resumes the
// pan, and from where it is when the pinch ends, not from where it was.
TEST_F(CameraHandlerTest, AfterAPinchOnlyTheGesturesFirstFingerPansAndWithoutAJump) {
    for (const int remaining : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "finger " << remaining << " stays down");
        handler->transform().SetPosition({8, 5, -10});
        handler->UnBlock();
        Down({500, 250}, 0);
        Move({550, 250}, 0);
        ExpectPosition(7, 5);
        Down({300, 250}, 1);
        // The remaining finger travels far while two are down. If the pan then resumed from x =
        // 550, the move to 820 would shift the camera by 5.4 units.
        Move({800, 250}, remaining);
        Up(1 - remaining);
        Move({820, 250}, remaining); // the first one-finger frame only records
        ExpectPosition(7, 5);
        Move({870, 250}, remaining);
        // Finger 0 began the gesture, so its last 50 px pan by 1 unit, from 7 to 6. Finger 1 did
        // not, and the camera stays at 7.
        ExpectPosition(remaining == 0 ? 6.0f : 7.0f, 5);
        Up(remaining);
    }
}

TEST_F(CameraHandlerTest, WithoutACameraAPanIsLoggedAndAbandoned) {
    // This handler is on an object without a camera. The fixture's own handler stays blocked and
    // does not react to the same touches.
    auto& handlerOnly = world.scene().CreateObject("Rig").AddComponent<CameraHandler>();
    handlerOnly.UnBlock();
    engine::LogCapture log;
    Down({500, 250});
    Move({600, 250});
    EXPECT_EQ(handlerOnly.transform().position(), Vector3::zero());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("has no Camera"), std::string::npos) << log.lines().back();
}

} // namespace
} // namespace sandbox::testing
