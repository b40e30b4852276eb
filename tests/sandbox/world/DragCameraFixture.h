#pragma once
// A headless playfield in miniature: a 1000 x 500 screen, the sandbox camera
// at (8, 5, -10) looking along +z with its drag system and handler, a
// "Background" backdrop behind the plane z = 0, and helpers to add draggable
// test bodies and to touch the screen.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/CameraHandler.h"
#include "sandbox/world/RigidbodyComponent.h"
#include "sandbox/world/SC_DragRigidbody.h"

#include "tests/sandbox/world/TouchSteps.h"

namespace sandbox::testing {

// A draggable body that records what the drag system asked of it.
class TestGrabbable : public RigidbodyComponent {
    ENGINE_COMPONENT(TestGrabbable, RigidbodyComponent)
public:
    bool pickable = true; // answers IsActive
    int activations = 0;
    int deactivations = 0;
    bool held() const { return activations > deactivations; }

    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    bool IsActive() override { return pickable; }
};

inline const engine::TypeInfo& TestGrabbable::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<TestGrabbable, RigidbodyComponent>("TestGrabbable");
    return type;
}

class DragCameraFixture : public ::testing::Test, public TouchSteps<DragCameraFixture> {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 500;

    DragCameraFixture() {
        RegisterSandboxTypes();
        world.screen().width = kWidth;
        world.screen().height = kHeight;
        world.input().touchSupported = true;

        auto& backdrop = world.scene().CreateObject("Backdrop");
        backdrop.SetTag("Background");
        backdrop.transform().SetPosition({8, 5, 3});
        backdrop.AddComponent<engine::BoxCollider>().size = {200, 200, 1};

        auto& cameraObject = world.scene().CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({8, 5, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        drag = &cameraObject.AddComponent<SC_DragRigidbody>();
        handler = &cameraObject.AddComponent<CameraHandler>();
        drag->cameraHandler = handler;
        world.Step(1, kFrame);
    }

    // A 1 m box body without gravity, so that only the drag moves it.
    TestGrabbable& AddBody(const std::string& name, const engine::Vector3& position) {
        auto& object = world.scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<engine::Rigidbody>().useGravity = false;
        return object.AddComponent<TestGrabbable>();
    }

    friend class TouchSteps<DragCameraFixture>;

    engine::World world;
    engine::Camera* camera = nullptr;
    SC_DragRigidbody* drag = nullptr;
    CameraHandler* handler = nullptr;
};

} // namespace sandbox::testing
