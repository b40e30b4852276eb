/*
 * Sets up a stage for prop tests and the means to act on it. The constructor places the camera and
 * the floor. SpawnProp then builds a prop while its root is inactive, has BuildMenu attach the
 * menu, and only afterwards activates, registers and initializes it. The pointers to what was
 * built come back in a TestProp, so a test can reach each component without searching. TapAt uses
 * the shared camera to turn a world point into a pixel and plays a touch there through the world's
 * input.
 */
#pragma once
// The sandbox world with a camera on the negative z side, a floor tagged
// "Background" and a crate prop built in code the way the prop templates are:
// body, box collider, controller, drag component with its held-constraints
// body, destroyer, and a world-space menu with flip, freeze and delete.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "sandbox/interface/FaceUI.h"
#include "sandbox/interface/UIMenu.h"
#include "sandbox/interface/UIObjectController.h"
#include "sandbox/world/ObjectComponent.h"
#include "sandbox/world/ObjectController.h"
#include "tests/sandbox/world/SandboxWorldFixture.h"

namespace sandbox::testing {

// Plain pointers into the scene, which owns the objects. They dangle once the prop is destroyed,
// so a test that deletes one must not follow them afterwards.
struct TestProp {
    engine::SceneObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    ObjectController* controller = nullptr;
    ObjectComponent* drag = nullptr;
    ObjectDestroyer* destroyer = nullptr;
    UIMenu* menu = nullptr;
    UIObjectController* buttons = nullptr;
    engine::Button* fleep = nullptr;
    engine::Button* freeze = nullptr;
    engine::Button* remove = nullptr;
};

class PropWorldFixture : public SandboxWorldFixture {
protected:
    // Leaves movement in x and y and rotation about z free, which keeps a body in its depth plane
    // while it can still turn within it.
    static constexpr int kHeldConstraints =
        engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY;

    PropWorldFixture() {
        engine::UiSystem::Current(); // collider presses
        auto& eye = world.scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        // The camera keeps its default rotation and looks along positive z, so a prop near the
        // origin is about 10 m in front of it.
        eye.transform().SetPosition({0, 1, -10});
        camera = &eye.AddComponent<engine::Camera>();
        auto& floor = world.scene().CreateObject("Floor");
        floor.SetTag("Background");
        // The floor is 1 m thick and centred at y = -0.5, so its top lies at y = 0 and a 1 m crate
        // rests with its centre at y = 0.5.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    }

    // A registered crate at `position` (1 m cube, 2 kg).
    TestProp SpawnProp(const engine::Vector3& position, const std::string& name = "Crate") {
        TestProp prop;
        prop.root = &world.scene().CreateObject(name);
        prop.root->SetActive(false); // wire references before the hooks run
        prop.root->transform().SetPosition(position);
        prop.body = &prop.root->AddComponent<engine::Rigidbody>();
        prop.body->mass = 2.0f;
        prop.root->AddComponent<engine::BoxCollider>();
        prop.destroyer = &prop.root->AddComponent<ObjectDestroyer>();
        prop.controller = &prop.root->AddComponent<ObjectController>();
        prop.controller->rigidbody = prop.body;
        prop.controller->_objectDestroyer = prop.destroyer;
        prop.controller->forceAmount = 600.0f;
        // Comes after the body, the destroyer and the force are assigned, so that whatever it
        // reads from them is already in place.
        prop.controller->RefreshSettings();
        prop.drag = &prop.root->AddComponent<ObjectComponent>();
        // The held constraints sit on a body of their own below the prop. It is kinematic, so
        // gravity does not carry it away from its parent.
        auto& held = world.scene().CreateObject("HeldConstraints", &prop.root->transform());
        auto& heldBody = held.AddComponent<engine::Rigidbody>();
        heldBody.constraints = kHeldConstraints;
        heldBody.isKinematic = true;
        prop.drag->referenceRB = &heldBody;
        prop.menu = &prop.root->AddComponent<UIMenu>();
        // BuildMenu writes through prop.menu and copies prop.controller, so both must be set
        // before this call.
        BuildMenu(prop);
        // From here the order matters: the hooks run on a fully wired prop, then the registry
        // learns of it, then the controller is initialized with that registry.
        prop.root->SetActive(true);
        registry->AddObject(*prop.destroyer);
        prop.controller->Initialize(*registry);
        return prop;
    }

    // Presses and releases the primary pointer on a world point (two frames of dt).
    void TapAt(const engine::Vector3& point, float dt = 0.05f) {
        // The point must lie in the camera's view to give a usable pixel. Press and release go
        // into separate frames, so with the default step one tap lasts 0.1 s.
        const engine::Vector3 pixel = camera->WorldToScreenPoint(point);
        world.input().InjectTouchDown(0, {pixel.x, pixel.y});
        world.Step(1, dt);
        world.input().InjectTouchUp(0);
        world.Step(1, dt);
    }

    engine::Camera* camera = nullptr;

private:
    // Builds a button with its caption on a child object. The optional `text` hands the caption
    // back to a caller that has to change it later; null means it is not needed.
    static engine::Button& AddButton(engine::SceneObject& panel, const std::string& name,
                                     const std::string& label, float x,
                                     engine::Text** text = nullptr) {
        auto& object = panel.scene().CreateObject(name, &panel.transform());
        object.AddComponent<engine::RectTransform>().anchoredPosition = {x, 0};
        auto& button = object.AddComponent<engine::Button>();
        auto& caption = panel.scene().CreateObject("Text", &object.transform());
        caption.AddComponent<engine::RectTransform>();
        auto& captionText = caption.AddComponent<engine::Text>();
        captionText.text = label;
        if (text) {
            *text = &captionText;
        }
        return button;
    }

    void BuildMenu(TestProp& prop) {
        auto& canvasObject = world.scene().CreateObject("Menu", &prop.root->transform());
        canvasObject.transform().SetLocalPosition({1, 2, 0});
        // At this scale the 360 x 120 canvas measures 3.6 x 1.2 m in the world, and the buttons at
        // -120, 0 and 120 sit 1.2 m apart.
        canvasObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        canvasObject.AddComponent<engine::RectTransform>().sizeDelta = {360, 120};
        canvasObject.AddComponent<engine::Canvas>().renderMode =
            engine::Canvas::RenderMode::WorldSpace;
        canvasObject.AddComponent<FaceUI>();
        auto& panel = world.scene().CreateObject("Panel", &canvasObject.transform());
        prop.menu->panel = &panel.AddComponent<engine::RectTransform>();
        engine::Text* freezeText = nullptr;
        prop.fleep = &AddButton(panel, "Button_Fleep", "Flip", -120);
        prop.freeze = &AddButton(panel, "Button_Freeze", "Freeze", 0, &freezeText);
        prop.remove = &AddButton(panel, "Button_Delete", "Delete", 120);
        // The menu starts closed. The button controller goes on the canvas object rather than on
        // the panel, so switching the panel off does not switch off the controller's own object.
        panel.SetActive(false);
        prop.buttons = &canvasObject.AddComponent<UIObjectController>();
        prop.buttons->buttonFleep = prop.fleep;
        prop.buttons->buttonFreeze = prop.freeze;
        prop.buttons->buttonDelete = prop.remove;
        prop.buttons->textButtonFreeze = freezeText;
        prop.buttons->_objectController = prop.controller;
    }
};

} // namespace sandbox::testing
