/*
 * Verifies how a camera converts between screen pixels, viewport fractions, world points and rays,
 * and also how the main camera and the drawn layers are chosen. The fixture owns a World, sets its
 * screen size and adds cameras with a given pose. Expected results come from formulas worked out
 * in the tests or from fixed numbers, and some are checked again by converting back. Tests set the
 * screen size before they ask for conversions, since the results depend on it.
 */
#include <gtest/gtest.h>

#include "engine/core/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // Adds a new object on each call, so a test can hold several cameras at once. The returned
    // reference ends with its object.
    Camera& AddCamera(const Vector3& position, const Vector3& euler = Vector3::zero(),
                      const char* name = "Camera") {
        auto& object = world.scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
    void SetScreen(int width, int height) {
        world.screen().width = width;
        world.screen().height = height;
    }

    World world;
};

struct PlaneCase {
    Vector3 position; // looking along +z at the plane z = 0
    float fieldOfView;
    int width, height;
    // Counted from the lower left corner, so y = 0 maps to the bottom edge of the view.
    Vector2 pixel;
};

// "The point under the finger at a view depth equal to the camera's distance
// from the plane z = 0" must lie on that plane, exactly where the closed form says.
TEST_F(CameraTest, ScreenPointAtPlaneDepthLiesOnThePlane) {
    const PlaneCase cases[] = {
        {{0, 0, -10}, 60, 1280, 720, {640, 360}}, {{0, 0, -10}, 60, 1280, 720, {0, 0}},
        {{3, 2, -7}, 45, 1280, 720, {1280, 720}}, {{-4, 1, -25}, 30, 800, 600, {100, 550}},
        {{0, 5, -3}, 90, 720, 1280, {700, 20}},   {{1, -2, -50}, 20, 1920, 1080, {1500, 300}},
    };
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "camera at z " << c.position.z << ", fov " << c.fieldOfView << ", pixel "
                     << c.pixel.x << "," << c.pixel.y);
        SetScreen(c.width, c.height);
        Camera& camera = AddCamera(c.position);
        camera.fieldOfView = c.fieldOfView;
        // The camera stands at negative z and looks along +z, so its distance from the plane is
        // -z.
        const float depth = -c.position.z;
        const Vector3 point = camera.ScreenToWorldPoint({c.pixel.x, c.pixel.y, depth});

        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        const float halfTan = std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Maps 0 to width onto -1 to 1. For the second case, pixel (0, 0) at distance 10 with a 60
        // degree view, halfTan is 0.577 and aspect 1.778, so the point is about (-10.26, -5.77,
        // 0).
        const float ndcX = c.pixel.x / static_cast<float>(c.width) * 2 - 1;
        const float ndcY = c.pixel.y / static_cast<float>(c.height) * 2 - 1;
        EXPECT_NEAR(point.z, 0.0f, 1e-5f);
        EXPECT_NEAR(point.x, c.position.x + ndcX * halfTan * aspect * depth, 1e-4f);
        EXPECT_NEAR(point.y, c.position.y + ndcY * halfTan * depth, 1e-4f);

        // The ray through the same pixel meets the plane at the same point.
        const Ray ray = camera.ScreenPointToRay({c.pixel.x, c.pixel.y, 0});
        float enter = 0;
        // The ray starts on the near plane, so enter is not the distance from the camera. The
        // points are compared instead.
        ASSERT_TRUE(Plane(Vector3::back(), 0.0f).Raycast(ray, enter));
        EXPECT_TRUE(Approximately(ray.GetPoint(enter), point, 1e-3f));

        // And back to the same pixel.
        EXPECT_TRUE(
            Approximately(camera.WorldToScreenPoint(point), {c.pixel.x, c.pixel.y, depth}, 1e-3f));
        // Each case adds its own camera, so this one is removed at once rather than staying in the
        // scene for the next.
        DestroyImmediate(camera.sceneObject());
    }
}

struct RayCase {
    Vector3 position;
    Vector3 euler;
    float fieldOfView;
    bool orthographic;
};

TEST_F(CameraTest, RayThroughTheScreenCentreRunsAlongForwardFromTheNearPlane) {
    const RayCase cases[] = {
        {{0, 0, -10}, {0, 0, 0}, 60, false},  {{5, 3, 2}, {30, 45, 0}, 40, false},
        {{-2, 8, 1}, {89, 0, 0}, 75, false},  {{0, 1, 0}, {10, 200, 15}, 60, false},
        {{4, 4, -4}, {20, -30, 0}, 60, true},
    };
    SetScreen(1280, 720);
    for (const RayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << ","
                                        << c.euler.z << (c.orthographic ? " ortho" : ""));
        Camera& camera = AddCamera(c.position, c.euler);
        camera.fieldOfView = c.fieldOfView;
        camera.orthographic = c.orthographic;
        // (640, 360) is the exact centre of the screen, where field of view and kind of projection
        // make no difference to the direction.
        const Ray ray = camera.ScreenPointToRay({640, 360, 0});
        const Vector3 forward = camera.transform().forward();
        EXPECT_TRUE(Approximately(ray.direction, forward, 1e-5f));
        EXPECT_TRUE(Approximately(ray.origin, c.position + forward * camera.nearClipPlane, 1e-4f));
        EXPECT_TRUE(
            Approximately(camera.ViewportPointToRay({0.5f, 0.5f, 0}).direction, forward, 1e-5f));
        DestroyImmediate(camera.sceneObject());
    }
}

TEST_F(CameraTest, OrthographicPointsMapLinearlyOverTheView) {
    SetScreen(800, 400);
    Camera& camera = AddCamera({1, 2, -10});
    camera.orthographic = true;
    camera.orthographicSize = 3; // 6 m tall, 12 m wide
    // The view is centred on (1, 2), so the lower left pixel lies 6 left of it and 3 below, at
    // (-5, -1). A depth of 10 from z = -10 gives z = 0.
    EXPECT_TRUE(Approximately(camera.ScreenToWorldPoint({0, 0, 10}), {-5, -1, 0}, 1e-5f));
    EXPECT_TRUE(Approximately(camera.ScreenToWorldPoint({800, 400, 4}), {7, 5, -6}, 1e-5f));
    // (4 - 1) / 12 + 0.5 and (3.5 - 2) / 6 + 0.5 are both 0.75, and the depth is 2 + 10 = 12.
    EXPECT_TRUE(
        Approximately(camera.WorldToViewportPoint({4, 3.5f, 2}), {0.75f, 0.75f, 12}, 1e-5f));
    // Without perspective the pixel moves the origin of the ray and leaves its direction alone.
    const Ray ray = camera.ScreenPointToRay({0, 400, 0});
    EXPECT_TRUE(Approximately(ray.direction, Vector3::forward()));
    EXPECT_TRUE(Approximately(ray.origin, {-5, 5, -10 + camera.nearClipPlane}, 1e-5f));
}

TEST_F(CameraTest, ViewportRectMapsScreenPixelsOfItsPartOnly) {
    SetScreen(1000, 500);
    Camera& camera = AddCamera({0, 0, -10});
    // The rect is in fractions of the screen: x starts at 0.5 * 1000 = 500 and y at 0.2 * 500 =
    // 100, with a size of 500 by 400 and thus an aspect of 1.25.
    camera.rect = Rect(0.5f, 0.2f, 0.5f, 0.8f);
    EXPECT_EQ(camera.pixelRect(), Rect(500, 100, 500, 400));
    EXPECT_EQ(camera.pixelWidth(), 500);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.25f);
    // Pixels count from the screen's corner, not the rect's: (750 - 500) / 500 and (300 - 100) /
    // 400 are both 0.5. The depth passes through unchanged.
    EXPECT_TRUE(Approximately(camera.ScreenToViewportPoint({750, 300, 2}), {0.5f, 0.5f, 2}));
    EXPECT_TRUE(Approximately(camera.ViewportToScreenPoint({1, 0, 3}), {1000, 100, 3}));
    // The centre of the viewport, not of the screen, looks straight ahead.
    EXPECT_TRUE(Approximately(camera.ScreenToWorldPoint({750, 300, 10}), {0, 0, 0}, 1e-5f));
}

TEST_F(CameraTest, TargetTextureSizesTheCameraInsteadOfTheScreen) {
    SetScreen(1280, 720);
    Camera& camera = AddCamera({0, 0, -1});
    camera.targetTexture = RenderTexture::Create(256, 128);
    EXPECT_EQ(camera.pixelWidth(), 256);
    EXPECT_EQ(camera.pixelHeight(), 128);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(CameraTest, ProjectionAgreesWithTheClosedFormConversions) {
    SetScreen(1280, 720);
    Camera& camera = AddCamera({2, 3, -8}, {15, -20, 0});
    const Vector3 point(1, 0.5f, 4);
    // The matrices apply from right to left: world to camera, then projection. Dividing by w gives
    // -1 to 1, which the checks below shift to the 0 to 1 of the viewport.
    const Vector4 clip =
        camera.projectionMatrix() * camera.worldToCameraMatrix() * Vector4(point, 1);
    const Vector3 viewport = camera.WorldToViewportPoint(point);
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    EXPECT_NEAR(clip.w, viewport.z, 1e-4f); // view depth
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = AddCamera({}, {}, "First");
    Camera& tagged = AddCamera({}, {}, "Tagged");
    // Neither camera has the tag yet, so the one added first wins.
    EXPECT_EQ(Camera::main(), &first);
    tagged.sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // Disabling the component and deactivating its object both take a camera out of the choice,
    // and with none left the result is null.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera& camera = AddCamera({});
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(31));
    // Bit 31 is the sign bit of an int, so this mask is negative, and layer 31 must still be
    // drawn.
    camera.cullingMask = (1 << 5) | (1 << 31);
    EXPECT_FALSE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(5));
    EXPECT_TRUE(camera.DrawsLayer(31));
}

} // namespace
} // namespace engine
