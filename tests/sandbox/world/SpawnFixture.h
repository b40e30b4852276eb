/*
 * Builds the whole path from a tap on a card to a spawned thing, and drives it with injected
 * touches. The field comes first, then the spawner that needs its camera, then the menu that needs
 * the spawner. Spawner and canvas are each built inactive, wired by hand and switched on last, so
 * their hooks find the references in place. Tests work in screen pixels, and each touch change is
 * followed by one fixed step. The scene owns the objects behind the raw pointers, while the
 * fixture owns the templates.
 */
#pragma once
// The sandbox world with everything a spawn passes through: a camera on the
// negative z side carrying the drag system, a wall tagged "Background" behind
// the play plane, both instantiaters with their creators and in-code templates
// (a one-body character, a crate), and the spawn menu on an overlay canvas:
// four category toggles in a group, the close toggle, two additional toggles,
// the three character cards and two prop cards.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "sandbox/interface/UICardObject.h"
#include "sandbox/interface/UICardObjects.h"
#include "sandbox/interface/UIPanel.h"
#include "sandbox/interface/UIPanelObjects.h"
#include "sandbox/interface/UIPanelPilkin.h"
#include "sandbox/interface/UIPanelToggleMover.h"
#include "sandbox/world/InstantiaterObjectInPoint.h"
#include "sandbox/world/InstantiaterUnitInPoint.h"
#include "sandbox/world/ObjectCreator.h"
#include "sandbox/world/RagdollCreator.h"
#include "sandbox/world/SC_DragRigidbody.h"
#include "tests/sandbox/world/SandboxWorldFixture.h"

namespace sandbox::testing {

class SpawnFixture : public SandboxWorldFixture {
protected:
    static constexpr float kDt = 0.02f;
    // The wall is centred here and 1 deep, so its front face is at 6.0 - 0.5 = 5.5.
    static constexpr float kWallZ = 6.0f; // the background's front face is at z = 5.5
    inline static const engine::Color kBase{0.9f, 0.9f, 0.9f, 1.0f};
    inline static const engine::Color kSelected{1.0f, 0.8f, 0.2f, 1.0f};

    SpawnFixture() {
        // The templates name their components by type, so the physics types must be known before
        // one is instantiated. The base constructor has already registered the sandbox types.
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        // The order is fixed: BuildSpawner reads camera and drag, and BuildMenu reads units and
        // objects.
        BuildField();
        BuildSpawner();
        BuildMenu();
        world.Step(1, kDt); // start-up and the first layout
    }

    // Tweens end within float rounding of their target.
    static bool SameColour(const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f &&
               std::abs(a.b - b.b) < 1e-5f && std::abs(a.a - b.a) < 1e-5f;
    }

    // --- input -------------------------------------------------------------
    engine::Vector2 ScreenOf(const engine::Vector3& point) const {
        // The depth in z is dropped, so a point behind the camera would still give a pixel. Pass
        // only points in view.
        const engine::Vector3 pixel = camera->WorldToScreenPoint(point);
        return {pixel.x, pixel.y};
    }
    // The step lets the world handle the touch before the next one is injected. A Tap therefore
    // takes two steps, 0.04 s. Down, Move and Up share finger 0, so only one touch can be followed
    // at a time.
    void Down(engine::Vector2 pixel) {
        world.input().InjectTouchDown(0, pixel);
        world.Step(1, kDt);
    }
    void Move(engine::Vector2 pixel) {
        world.input().InjectTouchMove(0, pixel);
        world.Step(1, kDt);
    }
    void Up() {
        world.input().InjectTouchUp(0);
        world.Step(1, kDt);
    }
    void Tap(engine::Vector2 pixel) {
        Down(pixel);
        Up();
    }
    void TapWorld(const engine::Vector3& point) { Tap(ScreenOf(point)); }
    // The rectangle is read at the moment of the call, so a sliding panel is tapped where it
    // stands now. The widget's own object must carry a RectTransform.
    void TapWidget(engine::Component& widget) {
        Tap(widget.GetComponent<engine::RectTransform>()->GetScreenRect().center());
    }
    // Adding 0.5 rounds to the nearest step: a quotient of 24.999 for half a second still gives 25
    // steps. Anything shorter than half a step, 0.01 s, runs none.
    void Wait(float seconds) { world.Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    // A spot of free background in front of the wall, on the right of the menu.
    static engine::Vector3 FreeSpot() { return {3.0f, 2.0f, kWallZ}; }

    // --- the field ---------------------------------------------------------
    engine::SceneObject& AddBox(const std::string& name, const engine::Vector3& position,
                                const engine::Vector3& size, const std::string& tag = "") {
        auto& box = world.scene().CreateObject(name);
        // Without a tag the object keeps its default one. The box gets no rigid body, so it stays
        // where it is put.
        if (!tag.empty()) {
            box.SetTag(tag);
        }
        box.transform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().size = size;
        return box;
    }

    engine::Camera* camera = nullptr;
    SC_DragRigidbody* drag = nullptr;
    InstantiaterUnitInPoint* units = nullptr;
    InstantiaterObjectInPoint* objects = nullptr;
    RagdollCreator* ragdollCreator = nullptr;
    ObjectCreator* objectCreator = nullptr;

    UIPanel* panel = nullptr;
    engine::RectTransform* slidingPanel = nullptr;
    std::vector<engine::RectTransform*> additional;
    engine::Toggle* toggleClose = nullptr;
    engine::Toggle* toggleCharacter = nullptr;
    engine::Toggle* toggleWeapon = nullptr;
    engine::Toggle* toggleObjects = nullptr;
    engine::Toggle* toggleAnimals = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* panelCharacter = nullptr;
    engine::RectTransform* panelObjects = nullptr;
    // Indexed by the TypeRagdoll value, as the cards are added in that order.
    std::vector<UICardObject*> characterCards; // Pilkin, Apple, Corn
    std::vector<UICardObjects*> propCards;     // numbers 0 and 1

private:
    void BuildField() {
        auto& eye = world.scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 1, -10});
        camera = &eye.AddComponent<engine::Camera>();
        drag = &eye.AddComponent<SC_DragRigidbody>();
        // The wall is 200 by 200, far wider than the play area, so a tap that misses everything
        // else in view ends on it.
        AddBox("Background", {0, 0, kWallZ}, {200, 200, 1}, "Background");
        world.scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A root with one body, its collider, destroyer, ragdoll and unit; the
    // puppet holder starts off as in the real templates.
    static nlohmann::json CharacterTemplate() {
        // A "ref" is an object's id within this template: with "component" it means that
        // component, without it the object itself. The unit, ragdoll and body are all on object 1,
        // and the puppet holder is the inactive child, object 2.
        return nlohmann::json::parse(R"({"objects": [
          {"id": "1", "name": "Doll", "components": [
            {"type": "Rigidbody", "mass": 5},
            {"type": "BoxCollider", "size": [0.5, 1.8, 0.5]},
            {"type": "ObjectDestroyer"},
            {"type": "Ragdoll", "pivot": {"ref": "1", "component": "Rigidbody"}},
            {"type": "Unit", "_objectDestroyer": {"ref": "1", "component": "ObjectDestroyer"},
             "ragdoll": {"ref": "1", "component": "Ragdoll"}, "puppetHolder": {"ref": "2"}}]},
          {"id": "2", "name": "Puppet", "parent": "1", "active": false}]})");
    }

    static nlohmann::json PropTemplate() {
        // The controller refers to the body and destroyer on its own object. The collider gives no
        // size and so keeps the default.
        return nlohmann::json::parse(R"({"objects": [
          {"id": "1", "name": "Crate", "components": [
            {"type": "Rigidbody", "mass": 2},
            {"type": "BoxCollider"},
            {"type": "ObjectDestroyer"},
            {"type": "ObjectController", "forceAmount": 600,
             "rigidbody": {"ref": "1", "component": "Rigidbody"},
             "_objectDestroyer": {"ref": "1", "component": "ObjectDestroyer"}}]}]})");
    }

    // Stores the template for the life of the fixture and hands out a reference to it. The
    // reference points at the template itself, not at the slot in the vector, so it stays good
    // when the vector grows.
    engine::Ref<engine::Template> Keep(const std::string& path, nlohmann::json document) {
        templates_.push_back(std::make_unique<engine::Template>(path, std::move(document)));
        return engine::Ref<engine::Template>(templates_.back().get());
    }

    void BuildSpawner() {
        auto& spawner = world.scene().CreateObject("Spawner");
        spawner.SetActive(false); // wire references before the hooks run
        ragdollCreator = &spawner.AddComponent<RagdollCreator>();
        ragdollCreator->DragRigidbody = drag;
        ragdollCreator->mainCamera = camera;
        ragdollCreator->_sceneObjects = registry;
        // The three kinds share one document and differ only in path. Keep the order in step with
        // the cards in BuildMenu, which turn their index into a TypeRagdoll.
        for (const char* kind : {"Pilkin", "Apple", "Corn"}) {
            ragdollCreator->ragdollController.push_back(
                Keep(std::string("templates/") + kind + ".json", CharacterTemplate()));
        }
        objectCreator = &spawner.AddComponent<ObjectCreator>();
        objectCreator->mainCamera = camera;
        objectCreator->_sceneObjects = registry;
        // Both props have the same content, so only the path and the place in the list tell them
        // apart.
        objectCreator->objectController = {Keep("templates/props/a.json", PropTemplate()),
                                           Keep("templates/props/b.json", PropTemplate())};
        units = &spawner.AddComponent<InstantiaterUnitInPoint>();
        units->dragSystem = drag;
        units->targetCamera = camera;
        units->_ragdollCreator = ragdollCreator;
        // Neither this nor the object number 1 below is the first choice, so a test can see
        // whether a stored selection is kept or replaced.
        units->_currentRagdoll = TypeRagdoll::Apple; // what a scene might store
        objects = &spawner.AddComponent<InstantiaterObjectInPoint>();
        objects->targetCamera = camera;
        objects->_objectCreator = objectCreator;
        objects->_currentObject = 1;
        spawner.SetActive(true);
    }

    // Positions run from the parent's top-left corner to the widget's own, so y is negative going
    // down: {0, -180} with a height of 420 covers 180 to 600 below the top.
    engine::RectTransform& Widget(const std::string& name, engine::Transform& parent,
                                  engine::Vector2 position, engine::Vector2 size) {
        auto& object = world.scene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 1}; // from the top-left corner
        rect.pivot = {0, 1};
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }

    engine::Toggle& AddToggle(const std::string& name, engine::Transform& parent,
                              engine::Vector2 position, bool on, engine::ToggleGroup* group) {
        auto& rect = Widget(name, parent, position, {100, 80});
        rect.sceneObject().AddComponent<engine::Image>();
        auto& toggle = rect.sceneObject().AddComponent<engine::Toggle>();
        // Set silently, so building the menu raises no change event. The group is joined only
        // afterwards.
        toggle.SetIsOnWithoutNotify(on);
        toggle.SetGroup(group);
        return toggle;
    }

    // Cards are 100 high with gaps of 10. Row 2 starts at -10 - 220 = -230 and ends 330 below the
    // top, inside the character panel's 340. Row 1 ends at 220, inside the object panel's 230.
    engine::Image& AddCard(const std::string& name, engine::Transform& parent, int row) {
        auto& rect =
            Widget(name, parent, {10, -10.0f - 110.0f * static_cast<float>(row)}, {200, 100});
        auto& image = rect.sceneObject().AddComponent<engine::Image>();
        image.color = kBase;
        return image;
    }

    void BuildMenu() {
        auto& canvasObject = world.scene().CreateObject("Canvas");
        // Stays off until the last line of this method, as the cards, panels and movers are added
        // before their references are set.
        canvasObject.SetActive(false);
        canvasObject.AddComponent<engine::RectTransform>();
        canvasObject.AddComponent<engine::Canvas>();
        engine::Transform& root = canvasObject.transform();
        auto& menuObject = world.scene().CreateObject("Menu", &root);
        auto& menuRect = menuObject.AddComponent<engine::RectTransform>();
        menuRect.anchorMin = {0, 0}; // the whole screen
        menuRect.anchorMax = {1, 1};
        // With the anchors in opposite corners the size is an addition to the parent's, so zero
        // means exactly as large as the canvas.
        menuRect.sizeDelta = {0, 0};
        slidingPanel = &Widget("Panel", menuObject.transform(), {UIPanel::kOpenX, 0}, {258, 600});
        slidingPanel->sceneObject().AddComponent<engine::Image>(); // catches taps between cards
        engine::Transform& inside = slidingPanel->transform();

        auto& group =
            world.scene().CreateObject("Categories", &inside).AddComponent<engine::ToggleGroup>();
        // The four toggles are 100 by 80 in two rows of two, ending 160 below the top, clear of
        // the scroll view at 180. The one for objects starts on, to match the panel left active
        // below.
        toggleCharacter = &AddToggle("Toggle_Characters", inside, {0, 0}, false, &group);
        toggleWeapon = &AddToggle("Toggle_Weapons", inside, {100, 0}, false, &group);
        toggleObjects = &AddToggle("Toggle_Objects", inside, {0, -80}, true, &group);
        toggleAnimals = &AddToggle("Toggle_Animals", inside, {100, -80}, false, &group);
        // Placed at x = 258, the panel's width, so it sticks out at the right edge while moving
        // with the panel as its child. It has no group, as closing must not change the category.
        toggleClose = &AddToggle("Toggle_Close", inside, {258, 0}, false, nullptr);
        for (int i = 0; i < 2; ++i) {
            auto& mover = Widget(
                "Extra" + std::to_string(i), menuObject.transform(),
                {UIPanelToggleMover::kOpenX, -200.0f - 100.0f * static_cast<float>(i)}, {80, 80});
            auto& moverComponent = mover.sceneObject().AddComponent<UIPanelToggleMover>();
            // The extras stand at their open x to begin with, while the start position has x = 0
            // at the same height.
            moverComponent.startPosition = {0, mover.anchoredPosition.y};
            moverComponent.rectTransform = &mover;
            additional.push_back(&mover);
        }

        auto& view = Widget("Scroll View", inside, {0, -180}, {258, 420});
        scroll = &view.sceneObject().AddComponent<engine::ScrollRect>();
        panelCharacter = &Widget("Panel_Characters", view.transform(), {0, 0}, {258, 340});
        auto& weapons = Widget("Panel_Weapons", view.transform(), {0, 0}, {258, 100});
        panelObjects = &Widget("Panel_Objects", view.transform(), {0, 0}, {258, 230});
        auto& animals = Widget("Panel_Animals", view.transform(), {0, 0}, {258, 100});
        panelCharacter->sceneObject().SetActive(false); // the scene had props selected
        weapons.sceneObject().SetActive(false);
        animals.sceneObject().SetActive(false);
        // The content must be the panel that is active, here the one for objects.
        scroll->content = panelObjects;

        // The panel components come before the cards, which hold pointers to them. Their own
        // references wait until the UIPanel exists, at the end of this method.
        auto& pilkinPanel = panelCharacter->sceneObject().AddComponent<UIPanelPilkin>();
        auto& objectsPanel = panelObjects->sceneObject().AddComponent<UIPanelObjects>();
        const char* kinds[] = {"Pilkin", "Apple", "Corn"};
        for (int kind = 0; kind < 3; ++kind) {
            engine::Image& image =
                AddCard(std::string("Card_") + kinds[kind], panelCharacter->transform(), kind);
            auto& counter = world.scene().CreateObject("Counter", &image.transform());
            counter.AddComponent<engine::RectTransform>();
            auto& card = image.sceneObject().AddComponent<UICardObject>();
            // The cast relies on the enumerators being 0, 1 and 2 in the order of the names above.
            card.typeRagdoll = static_cast<TypeRagdoll>(kind);
            card.panelPilkin = &pilkinPanel;
            // The counter sits on a child of the card because the card's own object already holds
            // the image.
            card.counterText = &counter.AddComponent<engine::Text>();
            card.imageCard = &image;
            card.baseColor = kBase;
            card.selectedColor = kSelected;
            characterCards.push_back(&card);
        }
        for (int number = 0; number < 2; ++number) {
            engine::Image& image =
                AddCard("Card_Object_" + std::to_string(number), panelObjects->transform(), number);
            auto& card = image.sceneObject().AddComponent<UICardObjects>();
            // The number is the prop's index, in line with the two templates in objectCreator.
            card.number = number;
            card.panelObjects = &objectsPanel;
            card.imageCard = &image;
            card.baseColor = kBase;
            card.selectedColor = kSelected;
            propCards.push_back(&card);
        }

        panel = &menuObject.AddComponent<UIPanel>();
        panel->panel = slidingPanel;
        panel->toggleClose = toggleClose;
        panel->toggleCloseImage = toggleClose->GetComponent<engine::Image>();
        panel->closeImage = engine::Sprite::Icon(engine::SpriteIcon::ArrowLeft);
        panel->openImage = engine::Sprite::Icon(engine::SpriteIcon::ArrowRight);
        panel->toggleCharacter = toggleCharacter;
        panel->toggleWeapon = toggleWeapon;
        panel->toggleObjects = toggleObjects;
        panel->toggleAnimals = toggleAnimals;
        panel->scrollRect = scroll;
        panel->panelCharacter = panelCharacter;
        panel->panelWeapon = &weapons;
        panel->panelObjects = panelObjects;
        panel->panelAnimals = &animals;
        for (engine::RectTransform* mover : additional) {
            // The list keeps the order of the extras, top one first.
            panel->toggles.emplace_back(mover->GetComponent<UIPanelToggleMover>());
        }
        pilkinPanel.uiPanel = panel;
        pilkinPanel.instantiaterUnitInPoint = units;
        objectsPanel.uiPanel = panel;
        objectsPanel._instantiaterObjectInPoint = objects;
        // Everything is wired by now, so the hooks that run on activation see a complete menu.
        canvasObject.SetActive(true);
    }

    // Owns the templates that the creators only refer to. Each is held by pointer so that its
    // address does not change when another is added.
    std::vector<std::unique_ptr<engine::Template>> templates_;
};

} // namespace sandbox::testing
