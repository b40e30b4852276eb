// Opens a window on a code-built test scene (or renders it headless with
// --screenshot): primitives, a textured quad, a bending skinned strip, a
// line, a camera picture on a panel, and an overlay of the input state.

#include <iostream>

#include "apps/render-demo/DemoController.h"
#include "apps/runner/WindowOptions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SdlRuntime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// Gives the object its own colour and returns the renderer, through which callers adjust the
// material further or reach the scene object.
MeshRenderer& AddShape(World& world, const char* name, Ref<Mesh> mesh, const Vector3& position,
                       const Color& colour) {
    auto& object = world.scene().CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<MeshFilter>().sharedMesh = mesh;
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.material().color = colour;
    return renderer;
}

// A 0.5 x 3 m strip of eight rows whose upper half follows a second bone.
SkinnedMeshRenderer& AddStrip(World& world, const Vector3& root, Transform*& upper) {
    // The bones form a chain, Strip to Lower to Upper, so turning Upper bends the top of the strip
    // while the rest stays put. The caller gets Upper through the reference parameter in order to
    // animate it.
    auto& object = world.scene().CreateObject("Strip");
    object.transform().SetPosition(root);
    auto& lower = world.scene().CreateObject("Lower", &object.transform()).transform();
    upper = &world.scene().CreateObject("Upper", &lower).transform();
    // Puts the joint at half the strip's height. The bind pose of this bone must be changed along
    // with it.
    upper->SetLocalPosition({0, 1.5f, 0});
    Ref<Mesh> mesh = Mesh::Create();
    mesh->name = "strip";
    std::vector<Vector3> vertices;
    std::vector<BoneWeight> weights;
    std::vector<Color> colours;
    constexpr int kRows = 8;
    // Inclusive: eight rows of quads need nine pairs of vertices, 18 in all. The vertices, weights
    // and colours are pushed together so their indices stay in step.
    for (int row = 0; row <= kRows; ++row) {
        const float y = 3.0f * static_cast<float>(row) / kRows;
        for (float x : {-0.25f, 0.25f}) {
            vertices.push_back({x, y, 0});
            BoneWeight weight;
            // Goes from 0 at y = 1.1 to 1 at y = 1.9, centred on the joint at 1.5. The rows at
            // 1.125, 1.5 and 1.875 get about 0.03, 0.5 and 0.97, which spreads the bend instead of
            // creasing it at one row.
            const float t = Mathf::Clamp01((y - 1.1f) / 0.8f); // blend across the joint
            weight.boneIndex = {0, 1, 0, 0};
            // The two weights add up to 1, so a vertex is not scaled by the blend.
            weight.weight = {1.0f - t, t, 0, 0};
            weights.push_back(weight);
            colours.push_back(Color::Lerp(Color(1, 0.55f, 0.1f), Color(1, 0.9f, 0.3f), y / 3.0f));
        }
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t row = 0; row < kRows; ++row) {
        // Index of the row's left vertex; a + 1 is to its right, and a + 2 and a + 3 lie above
        // them. Row 1 gives the triangles 2, 4, 5 and 2, 5, 3, which share a diagonal and the same
        // winding.
        const std::uint32_t a = row * 2;
        triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    mesh->SetVertices(vertices);
    mesh->SetColors(colours);
    mesh->SetBoneWeights(weights);
    // Each bind pose undoes its bone's rest position: Lower rests at the strip's origin and Upper
    // 1.5 m above it. The order must match the bones list below and the bone indices in the
    // weights.
    mesh->SetBindposes({Matrix4x4(), Matrix4x4::Translate({0, -1.5f, 0})});
    mesh->SetTriangles(triangles, 0);
    // Normals and bounds are derived from the vertices and triangles, so both must be set by now.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    auto& skinned = object.AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = mesh;
    skinned.bones = {Ref<Transform>(lower), Ref<Transform>(upper)};
    // Unlit, so the vertex colours show without shading from the sun.
    skinned.material().lit = false;
    return skinned;
}

// Creates the camera, light, shapes and effects, then hands the controller references to the parts
// it moves. The camera gets no position here, because the controller places it from its yaw, pitch
// and distance on each update.
void BuildScene(World& world) {
    auto& cameraObject = world.scene().CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::Skybox;
    camera.backgroundColor = Color(0.62f, 0.74f, 0.88f);

    auto& sun = world.scene().CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    auto& light = sun.AddComponent<Light>();
    light.color = Color(1.0f, 0.96f, 0.88f);
    light.shadows = true;

    Ref<Texture> checker =
        Texture::Checker(256, 256, 32, Color32(200, 200, 205), Color32(150, 155, 165));
    auto& floor =
        AddShape(world, "Floor", Mesh::CreateBuiltin("plane", {{"width", 20}, {"length", 20}}),
                 {0, 0, 0}, Color::white());
    floor.material().mainTexture = checker;
    // Repeats the texture four times each way, so one repeat covers 5 m of the 20 m floor.
    floor.material().mainTextureScale = {4, 4};
    // A thin slab as wide as the plane; the two sizes must be changed together.
    floor.sceneObject().AddComponent<BoxCollider>().size = {20, 0.01f, 20};

    auto& cube = AddShape(world, "Cube", Mesh::CreateBuiltin("cube"), {-3, 0.5f, 0},
                          Color(0.9f, 0.2f, 0.15f));
    AddShape(world, "Sphere", Mesh::CreateBuiltin("sphere"), {-1.5f, 0.5f, 0},
             Color(0.2f, 0.8f, 0.3f));
    AddShape(world, "Capsule", Mesh::CreateBuiltin("capsule", {{"radius", 0.4}, {"height", 1.6}}),
             {0, 0.8f, 0}, Color(0.25f, 0.45f, 0.95f));
    auto& cylinder = AddShape(world, "Cylinder", Mesh::CreateBuiltin("cylinder", {{"height", 1}}),
                              {1.5f, 0.5f, 0}, Color(0.95f, 0.8f, 0.15f));
    auto& glass = AddShape(world, "Glass", Mesh::CreateBuiltin("cube", {{"size", 1.2}}),
                           {-2.2f, 0.6f, 2.0f}, Color(0.4f, 0.9f, 1.0f, 0.4f));
    // The colour's alpha of 0.4 is meant to be blended with what lies behind, which this flag asks
    // for.
    glass.material().transparent = true;

    // A second camera looking down at the scene feeds a panel behind it.
    auto& eyeObject = world.scene().CreateObject("Panel Camera");
    eyeObject.transform().SetPosition({0, 9, -0.5f});
    eyeObject.transform().SetEulerAngles({90, 0, 0});
    auto& eye = eyeObject.AddComponent<Camera>();
    eye.targetTexture = RenderTexture::Create(256, 256);
    eye.backgroundColor = Color(0.1f, 0.1f, 0.15f);
    eye.fieldOfView = 50;
    // Bit n stands for layer n, so this camera draws every layer except 8, the panel's. Otherwise
    // it would draw the panel into the very texture the panel is showing.
    eye.cullingMask = ~(1 << 8);
    auto& panel =
        AddShape(world, "Panel", Mesh::CreateBuiltin("quad", {{"width", 3}, {"height", 3}}),
                 {4.5f, 1.8f, 1.5f}, Color::white());
    // Must stay the layer that the panel camera's mask leaves out.
    panel.sceneObject().SetLayer(8);
    panel.sceneObject().transform().SetEulerAngles({0, 35, 0});
    // Shares the camera's render target, so the panel shows what that camera last drew with no
    // copying.
    panel.material().mainTexture = eye.targetTexture;
    panel.material().lit = false;

    Transform* upper = nullptr;
    // Only the upper bone is needed afterwards, so the returned renderer is ignored.
    AddStrip(world, {3.2f, 0, -1.0f}, upper);

    auto& lineObject = world.scene().CreateObject("Wave");
    // Gets its points from the controller, which sets them anew on each update.
    auto& wave = lineObject.AddComponent<LineRenderer>();
    wave.startWidth = 0.12f;
    wave.endWidth = 0.04f;
    wave.startColor = Color(1, 0.2f, 0.6f);
    wave.endColor = Color(0.3f, 0.2f, 1);

    auto& sparks = world.scene().CreateObject("Sparks").AddComponent<ParticleSystem>();
    // Nothing is emitted over time; sparks appear only in the bursts the controller asks for.
    sparks.rateOverTime = 0;
    // The controller moves this object to each new burst. In world space, sparks already in flight
    // keep their own paths instead of moving along with it.
    sparks.simulationSpace = ParticleSpace::World;
    sparks.shape = ParticleShape::Sphere;
    sparks.shapeRadius = 0.2f;
    sparks.startSpeed = 6;
    sparks.startSize = 0.25f;
    sparks.startLifetime = 1.6f;
    sparks.gravityModifier = 1;
    sparks.startColor = Color(1.0f, 0.75f, 0.3f);
    sparks.colorOverLifetime = true;
    // Alpha 0 at the end makes a spark fade out rather than vanish at full brightness.
    sparks.lifetimeEndColor = Color(1.0f, 0.2f, 0.05f, 0.0f);
    sparks.collision = true;
    sparks.bounce = 0.4f;

    auto& controller = world.scene().CreateObject("Demo").AddComponent<demo::DemoController>();
    controller.camera = Ref<Transform>(cameraObject.transform());
    controller.bendingBone = Ref<Transform>(upper);
    controller.spinner = Ref<Transform>(cylinder.transform());
    controller.wave = Ref<LineRenderer>(wave);
    // The cube's own material is handed over, so recolouring it leaves the other shapes alone.
    controller.cubeMaterial = Ref<Material>(&cube.material());
    controller.sparks = Ref<ParticleSystem>(sparks);
}

} // namespace

int main(int argc, char** argv) {
    try {
        runner::CommandLine commandLine("render-demo");
        runner::DeclareWindowOptions(commandLine);
        // Skips the program's name. The options are read before the world is built, so a malformed
        // one fails without building the scene.
        const RunOptions options =
            runner::ReadWindowOptions(commandLine.Parse({argv + 1, argv + argc}), "render demo");
        // Comes before BuildScene, which adds components of these types.
        RegisterRenderTypes();
        World world;
        BuildScene(world);
        return SdlRuntime::Run(world, options);
    } catch (const std::exception& error) {
        std::cerr << "render-demo: " << error.what() << "\n";
        return 1;
    }
}
