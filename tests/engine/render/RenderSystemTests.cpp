/*
 * Renders small worlds offscreen and compares single pixels with the colours expected from the
 * geometry. A test builds its scene through the fixture's helpers, makes an OffscreenRender for
 * the world, calls Frame for a bitmap and samples it, mostly with PixelAt, which projects a world
 * point through the main camera. The background is blue, so a blue sample means that nothing was
 * drawn there. Unlit shapes are compared exactly, lit ones by thresholds or against each other.
 * The headless and culling tests make no OffscreenRender; they look at the overlay and the draw
 * queue instead.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderTestHelper.h"

// Mesa leaks a little per context; leak checking would fail every GL test.
extern "C" const char* __asan_default_options() {
    // The sanitizer's runtime calls this hook at startup and finds it by its exact C name.
    return "detect_leaks=0";
}

namespace engine {
namespace {

const Color32 kOrange(255, 128, 0);
const Color32 kCyan(0, 255, 255);
const Color32 kYellow(255, 255, 0);
const Color32 kMagenta(255, 0, 255);
const Color32 kBlue(0, 0, 255);

class RenderSystemTest : public ::testing::Test {
protected:
    Camera& AddCamera(const Vector3& position) {
        auto& object = world.scene().CreateObject("Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.backgroundColor = Color::blue();
        return camera;
    }
    MeshRenderer& AddShape(Ref<Mesh> mesh, const Vector3& position, const Color& color,
                           bool lit = true) {
        auto& object = world.scene().CreateObject(mesh->name);
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().sharedMesh = mesh;
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.material().color = color;
        renderer.material().lit = lit;
        return renderer;
    }
    void AddSun(const Vector3& euler) {
        auto& object = world.scene().CreateObject("Sun");
        object.transform().SetEulerAngles(euler);
        object.AddComponent<Light>();
    }
    // A 0.4 x 2 m strip up +y from `root`, its upper half on a second bone at 1 m.
    SkinnedMeshRenderer& AddStrip(const Vector3& root, Transform*& upper) {
        auto& object = world.scene().CreateObject("Strip");
        object.transform().SetPosition(root);
        auto& lower = world.scene().CreateObject("Lower", &object.transform()).transform();
        upper = &world.scene().CreateObject("Upper", &lower).transform();
        upper->SetLocalPosition({0, 1, 0});
        Ref<Mesh> mesh = Mesh::Create();
        // Rows just below and above the joint at 1 m keep the bend inside the short band from 0.9
        // to 1.1.
        const float rows[] = {0.0f, 0.9f, 1.1f, 2.0f};
        std::vector<Vector3> vertices;
        std::vector<BoneWeight> weights;
        for (float y : rows) {
            for (float x : {-0.2f, 0.2f}) {
                vertices.push_back({x, y, 0});
                BoneWeight w;
                w.boneIndex = {y < 1 ? 0 : 1, 0, 0, 0};
                weights.push_back(w);
            }
        }
        mesh->SetVertices(vertices);
        mesh->SetBoneWeights(weights);
        // A bindpose takes mesh space to bone space: the lower bone sits at the mesh origin, the
        // upper one 1 m up, so its vertices move down by 1. At rest this cancels with the bones'
        // own placement and the strip keeps its shape.
        mesh->SetBindposes({Matrix4x4(), Matrix4x4::Translate({0, -1, 0})});
        std::vector<std::uint32_t> triangles;
        for (std::uint32_t row = 0; row < 3; ++row) {
            // Two vertices per row, so row 1 starts at 2 and gives the triangles 2, 4, 5 and 2, 5,
            // 3.
            const std::uint32_t a = row * 2;
            triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        mesh->SetTriangles(triangles, 0);
        // Needs the vertices and triangles set above.
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        auto& skinned = object.AddComponent<SkinnedMeshRenderer>();
        skinned.sharedMesh = mesh;
        // The order must match the bone indices and the bindposes.
        skinned.bones = {Ref<Transform>(lower), Ref<Transform>(upper)};
        skinned.material().color = Color(kOrange);
        skinned.material().lit = false;
        return skinned;
    }
    Color32 PixelAt(const Bitmap& image, const Vector3& worldPoint) const {
        // The point must be on screen. Casting picks the pixel that contains it, and screen y goes
        // straight in as the row because both count from the bottom.
        const Vector3 screen = Camera::main()->WorldToScreenPoint(worldPoint);
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    World world;
};

TEST(RenderSystemHeadlessTest, RenderIsANoOpAndTheOverlayEmptiesEachFrame) {
    World world;
    world.scene().CreateObject("Camera").AddComponent<Camera>();
    RenderSystem& system = world.GetOrAddSystem<RenderSystem>();
    EXPECT_FALSE(system.hasGraphics());
    const OverlayVertex corners[4] = {};
    system.overlay().AddQuad(corners, nullptr);
    // The overlay is emptied even though nothing can be drawn; otherwise quads would pile up frame
    // after frame.
    world.Frame(0.02f);
    EXPECT_TRUE(system.overlay().screenQuads().empty());
    EXPECT_THROW(system.ReadPixels(), std::logic_error);
}

TEST_F(RenderSystemTest, CollectsOnlyRenderersInsideTheView) {
    Camera& camera = AddCamera({0, 0, 0});
    camera.farClipPlane = 100;
    struct Case {
        Vector3 position;
        bool drawn;
    };
    const Case cases[] = {
        {{0, 0, 5}, true},    {{0, 0, -5}, false},    {{0, 0, 150}, false},
        {{40, 0, 5}, false},  {{0, 0, 100.4f}, true}, // its near face is still inside
        {{0, 0.2f, 0}, true},                         // straddles the near plane
    };
    std::vector<const MeshRenderer*> expected;
    for (const Case& c : cases) {
        const MeshRenderer& renderer =
            AddShape(Mesh::CreateBuiltin("cube"), c.position, Color::white());
        if (c.drawn) {
            expected.push_back(&renderer);
        }
    }
    RenderQueue queue;
    // Collecting needs no graphics context, only the camera and the scene.
    world.GetOrAddSystem<RenderSystem>().CollectDraws(camera, queue);
    ASSERT_EQ(queue.items().size(), expected.size());
    for (const auto& item : queue.items()) {
        bool found = false;
        for (const MeshRenderer* renderer : expected) {
            // Items are matched by model matrix, which works because the cubes stand at different
            // positions; the order of the queue is left open.
            found = found || item.model == renderer->transform().localToWorldMatrix();
        }
        EXPECT_TRUE(found) << item.model.GetPosition().z;
    }
}

TEST_F(RenderSystemTest, DrawsTheTestSceneWithLightTexturesSkinningAndLines) {
    AddCamera({0, 0, -10});
    AddSun({30, 20, 0});
    AddShape(Mesh::CreateBuiltin("cube", {{"size", 2}}), {-4, 2, 0}, Color::red());
    AddShape(Mesh::CreateBuiltin("sphere", {{"radius", 1}}), {-1, 2, 0}, Color::green());
    // Two texels, yellow | magenta; shifted by half the texture the quad shows magenta | yellow.
    Ref<Texture> texture = Texture::Create(2, 1, {kYellow, kMagenta});
    // Point filtering keeps the texels pure; blended ones would fail the exact comparison.
    texture->filterMode = FilterMode::Point;
    auto& quad = AddShape(Mesh::CreateBuiltin("quad", {{"width", 3}, {"height", 2}}), {3, 2, 0},
                          Color::white(), false);
    quad.material().mainTexture = texture;
    quad.material().mainTextureOffset = {0.5f, 0.0f};
    Transform* upper = nullptr;
    AddStrip({1, -3.5f, 0}, upper);
    // Turns the upper bone's +y towards -x about the joint at (1, -2.5), so the tip lands at x = 0
    // instead of y = -1.5.
    upper->SetLocalEulerAngles({0, 0, 90});
    auto& line = world.scene().CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-6, -3, 0}, {-2, -3, 0}});
    line.startWidth = line.endWidth = 0.4f;
    line.startColor = line.endColor = Color(kCyan);

    test::OffscreenRender render(world, 320, 240);
    const Bitmap image = render.Frame();
    render.Save(testing::TempDir() + "render_scene.png");

    // Samples the face nearest the camera; its exact shade depends on the light, so only the
    // dominant colour is checked.
    const Color32 cube = PixelAt(image, {-4, 2, -1});
    EXPECT_GT(cube.r, 120);
    EXPECT_LT(cube.g, 20);
    EXPECT_LT(cube.b, 20);
    const Color32 sphere = PixelAt(image, {-1, 2, -1});
    EXPECT_GT(sphere.g, 120);
    EXPECT_LT(sphere.r, 20);
    // The quad spans x from 1.5 to 4.5, so 2.25 is a quarter across; the offset takes u from 0.25
    // to 0.75, the magenta texel.
    EXPECT_EQ(PixelAt(image, {2.25f, 2, 0}), kMagenta);
    EXPECT_EQ(PixelAt(image, {3.75f, 2, 0}), kYellow);
    EXPECT_EQ(PixelAt(image, {1, -3, 0}), kOrange);  // lower bone
    EXPECT_EQ(PixelAt(image, {1, -1.9f, 0}), kBlue); // where the unbent tip was
    EXPECT_EQ(PixelAt(image, upper->TransformPoint({0, 0.7f, 0})), kOrange); // bent tip
    EXPECT_EQ(PixelAt(image, {-4, -3, 0}), kCyan);
    EXPECT_EQ(PixelAt(image, {-4, -3.5f, 0}), kBlue); // past the line's half width
    EXPECT_EQ(image.At(1, 1), kBlue);
}

TEST_F(RenderSystemTest, SunCastsShadowsOfOpaqueMeshes) {
    Camera& camera = AddCamera({0, 5, -8});
    camera.transform().LookAt(Vector3::zero());
    AddShape(Mesh::CreateBuiltin("plane"), {0, 0, 0}, Color::white());
    AddShape(Mesh::CreateBuiltin("cube"), {0, 1, 0}, Color::white());
    auto& sun = world.scene().CreateObject("Sun");
    sun.transform().SetEulerAngles({90, 0, 0}); // straight down
    auto& light = sun.AddComponent<Light>();
    light.shadows = true;
    light.shadowStrength = 1;

    test::OffscreenRender render(world, 160, 120);
    const Bitmap image = render.Frame();
    const Color32 shadowed = PixelAt(image, {0, 0, 0});
    const Color32 lit = PixelAt(image, {2, 0, 0});
    EXPECT_LT(shadowed.g, lit.g * 0.6f) << int(shadowed.g) << " vs " << int(lit.g);
    light.shadows = false;
    // A flat plane under a directional light is expected to have one shade throughout, so the
    // point without its shadow must equal the lit one exactly.
    EXPECT_EQ(PixelAt(render.Frame(), {0, 0, 0}), lit);
}

TEST_F(RenderSystemTest, CameraRendersIntoATextureThatAMaterialShows) {
    AddCamera({0, 0, -10});
    auto& eye = world.scene().CreateObject("Eye").AddComponent<Camera>();
    eye.targetTexture = RenderTexture::Create(32, 32);
    eye.backgroundColor = Color(kOrange);
    // Draws no objects, so the texture holds just the clear colour and the quad showing it is
    // never drawn into its own texture.
    eye.cullingMask = 0;
    auto& screen = AddShape(Mesh::CreateBuiltin("quad", {{"width", 4}, {"height", 4}}), {0, 0, 0},
                            Color::white(), false);
    screen.material().mainTexture = eye.targetTexture;

    test::OffscreenRender render(world, 160, 120);
    const Bitmap image = render.Frame();
    EXPECT_EQ(PixelAt(image, {0, 0, 0}), kOrange);
    EXPECT_EQ(image.At(1, 1), kBlue);
    EXPECT_EQ(render.system().ReadPixels(*eye.targetTexture).At(16, 16), kOrange);
}

// Fills the overlay from a system's Render, as the UI does, just before drawing.
struct OverlayFiller : WorldSystem {
    explicit OverlayFiller(World&) {}
    // Calls fill on every frame, so it must be set before the first: an empty std::function
    // throws.
    void Render(World& world) override { fill(world.GetOrAddSystem<RenderSystem>().overlay()); }
    std::function<void(Overlay2D&)> fill;
};

void AddRect(Overlay2D& overlay, const Rect& r, const Color& color) {
    // Corners go round the rectangle from its minimum, with texture coordinates to match; the null
    // texture below leaves the plain vertex colour.
    const OverlayVertex corners[4] = {{{r.xMin(), r.yMin()}, {0, 0}, color},
                                      {{r.xMax(), r.yMin()}, {1, 0}, color},
                                      {{r.xMax(), r.yMax()}, {1, 1}, color},
                                      {{r.xMin(), r.yMax()}, {0, 1}, color}};
    overlay.AddQuad(corners, nullptr);
}

void ExpectNear(Color32 actual, Color32 expected) {
    // Half of 255 is 127.5 and may round either way, so colour channels get one step of tolerance;
    // alpha must match.
    EXPECT_NEAR(actual.r, expected.r, 1);
    EXPECT_NEAR(actual.g, expected.g, 1);
    EXPECT_NEAR(actual.b, expected.b, 1);
    EXPECT_EQ(actual.a, expected.a);
}

TEST_F(RenderSystemTest, OverlayQuadsBlendInSubmissionOrderInsideTheirClip) {
    AddCamera({0, 0, -10});
    world.GetOrAddSystem<OverlayFiller>().fill = [](Overlay2D& overlay) {
        AddRect(overlay, Rect(10, 10, 50, 50), Color::red());
        overlay.PushClipRect(Rect(40, 40, 50, 50));
        // Asks for the whole 100 x 100 image, but the clip leaves 40 to 90 on both axes.
        AddRect(overlay, Rect(0, 0, 100, 100), Color(0, 1, 0, 0.5f));
        overlay.PopClipRect();
    };
    test::OffscreenRender render(world, 100, 100);
    const Bitmap image = render.Frame();
    ExpectNear(image.At(20, 20), Color32(255, 0, 0));              // red, outside the clip
    ExpectNear(image.At(50, 50), Color32(128, 128, 0));            // half green over red
    ExpectNear(image.At(80, 80), Color32(0, 128, 128));            // half green over the blue clear
    EXPECT_EQ(image.At(95, 20), kBlue);                            // clipped away
    EXPECT_EQ(render.system().overlay().screenQuads().size(), 2u); // kept until the next frame
}

} // namespace
} // namespace engine
