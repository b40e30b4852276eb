/*
 * Builds one JSON object describing the world at the moment of the call. DumpState gathers the
 * top-level values and calls one helper per section, each of which looks up its own components in
 * the scene or through a static instance. A missing component gives null, false, an empty
 * container or a default in place of an error, so the top-level keys built here are present for
 * every scene. Floats go through WriteFloat to keep their text short.
 */
#include "apps/sandbox/StateDump.h"

#include "apps/runner/DumpValues.h"
#include "apps/sandbox/SavedFieldOptions.h"
#include "apps/sandbox/WeaponsDump.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sandbox/ads/AdsStarter.h"
#include "sandbox/interface/UICard.h"
#include "sandbox/interface/UICardObject.h"
#include "sandbox/interface/UIMenu.h"
#include "sandbox/interface/UIObjectController.h"
#include "sandbox/interface/UITimeControls.h"
#include "sandbox/world/CameraHandler.h"
#include "sandbox/world/InstantiaterObjectInPoint.h"
#include "sandbox/world/InstantiaterUnitInPoint.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/SC_DragRigidbody.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/TypeRagdoll.h"
#include "sandbox/world/Unit.h"

namespace sandbox::app {

namespace {
using runner::WriteColour;
using runner::WriteVector;
// These strings are part of the dump's format. The final return covers a value outside the listed
// states.
std::string_view PuppetStateName(engine::PuppetState state) {
    switch (state) {
    case engine::PuppetState::Alive:
        return "Alive";
    case engine::PuppetState::Dead:
        return "Dead";
    case engine::PuppetState::Frozen:
        return "Frozen";
    }
    return "Unknown";
}

// Adds to an entry DumpRegistry has already started, so id, name and pose are in place.
void AddUnitKeys(const Unit& unit, nlohmann::json& entry) {
    entry["kind"] = "unit";
    entry["position"] = WriteVector(unit.position());
    entry["alive"] = unit.IsActive();
    entry["state"] = unit.IsActive() ? "alive" : "dead";
    const Ragdoll* ragdoll = unit.ragdoll.get();
    // The puppet is reached through the ragdoll, and either reference may be empty; both cases
    // give a null "puppet".
    const engine::Puppet* puppet = ragdoll ? ragdoll->puppet.get() : nullptr;
    entry["puppet"] = puppet ? nlohmann::json(PuppetStateName(puppet->state())) : nullptr;
    const UIMenu* menu = unit.uiMenu.get();
    entry["menuOpen"] = menu != nullptr && menu->isOpen();
}

// The controller and menu are looked for on the object itself, the freeze button's label in its
// children, hidden ones included. A prop without a controller counts as neither frozen nor
// kinematic.
void AddPropKeys(const engine::SceneObject& object, nlohmann::json& entry) {
    entry["kind"] = "prop";
    const auto* controller = object.GetComponent<ObjectController>();
    entry["frozen"] = controller != nullptr && controller->frozen();
    entry["kinematic"] = controller != nullptr && controller->kinematic();
    const auto* menu = object.GetComponent<UIMenu>();
    entry["menuOpen"] = menu != nullptr && menu->isOpen();
    const auto* buttons = object.GetComponentInChildren<UIObjectController>(true);
    const engine::Text* label = buttons ? buttons->textButtonFreeze.get() : nullptr;
    entry["freezeLabel"] = label ? nlohmann::json(label->text) : nullptr;
}

// Lists the registered things in registry order. Without a registry the result is an empty array,
// not null.
nlohmann::json DumpRegistry(engine::World& world) {
    nlohmann::json registry = nlohmann::json::array();
    auto* scene = world.scene().FindComponent<SceneObjects>();
    if (!scene) {
        return registry;
    }
    for (const auto& entry : scene->sceneObjects) {
        ObjectDestroyer* destroyer = entry.get();
        // Empty entries are skipped, so with entries A, empty, B the thing B is second in the
        // array. Readers must go by "id", not by array position.
        if (!destroyer) {
            continue;
        }
        const engine::SceneObject& object = destroyer->sceneObject();
        nlohmann::json item = {{"id", destroyer->GetID()},
                               {"name", object.name()},
                               {"template", object.templatePath()},
                               {"position", WriteVector(object.transform().position())},
                               {"rotation", WriteVector(object.transform().eulerAngles())}};
        // A Unit anywhere in the object's hierarchy, active or not, makes the entry a unit;
        // everything else is written as a prop. The two kinds carry different keys, so "kind"
        // tells which to expect.
        if (const auto* unit = object.GetComponentInChildren<Unit>(true)) {
            AddUnitKeys(*unit, item);
        } else {
            AddPropKeys(object, item);
        }
        registry.push_back(std::move(item));
    }
    return registry;
}

// The position in _configValues is the numeric value of a TypeRagdoll, and its name becomes the
// key. The configured list decides which kinds appear; a kind beyond the end of the current counts
// is shown as 0.
nlohmann::json DumpLimits() {
    nlohmann::json limits = nlohmann::json::object();
    const ObjectsLimeter* limiter = ObjectsLimeter::Instance();
    if (!limiter) {
        return limits;
    }
    for (std::size_t kind = 0; kind < limiter->_configValues.size(); ++kind) {
        const int current =
            kind < limiter->_currentValues.size() ? limiter->_currentValues[kind] : 0;
        limits[std::string(TypeRagdollName(static_cast<TypeRagdoll>(kind)))] = {
            {"current", current}, {"config", limiter->_configValues[kind]}};
    }
    return limits;
}

// When a component is missing, the unit falls back to TypeRagdoll::None and the object to -1.
nlohmann::json DumpInstantiaters(engine::World& world) {
    const auto* units = world.scene().FindComponent<InstantiaterUnitInPoint>(true);
    const auto* objects = world.scene().FindComponent<InstantiaterObjectInPoint>(true);
    return {
        {"unit", std::string(TypeRagdollName(units ? units->_currentRagdoll : TypeRagdoll::None))},
        {"object", objects ? objects->_currentObject : -1}};
}

// Every card, also those of hidden panels, in scene order.
nlohmann::json DumpCards(engine::World& world) {
    nlohmann::json cards = nlohmann::json::array();
    for (const UICard* card : world.scene().FindComponents<UICard>(true)) {
        // Only a UICardObject has a counter, so the cast is null for other cards and their
        // "counter" is written as null.
        const auto* character = dynamic_cast<const UICardObject*>(card);
        const engine::Text* counter = character ? character->counterText.get() : nullptr;
        cards.push_back({{"name", card->sceneObject().name()},
                         {"counter", counter ? nlohmann::json(counter->text) : nullptr},
                         {"color", WriteColour(card->color())}});
    }
    return cards;
}

// Describes the main camera, or null without one. The handler must sit on the camera's own object;
// otherwise "blocked" is false.
nlohmann::json DumpCamera() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return nullptr;
    }
    const auto* handler = camera->GetComponent<CameraHandler>();
    return {{"position", WriteVector(camera->transform().position())},
            {"fov", engine::WriteFloat(camera->fieldOfView)},
            {"blocked", handler != nullptr && handler->blocked()}};
}

nlohmann::json DumpAds() {
    const AdsStarter* ads = AdsStarter::Instance.get();
    if (!ads) {
        return nullptr;
    }
    nlohmann::json calls = nlohmann::json::array();
    for (const engine::HostCall& call : ads->hostCalls()) {
        // The call's time is narrowed to float before writing.
        calls.push_back(
            {{"method", call.method}, {"time", engine::WriteFloat(static_cast<float>(call.time))}});
    }
    return {{"state", std::string(AdsStarter::StateName(ads->state()))},
            {"alertVisible", ads->alertVisible()},
            {"alertText", ads->alertText()},
            {"hostCalls", calls}};
}

// The body under the finger, with Bullet's exact pose (a prop's transform shows
// the drawn one): null while nothing is held.
nlohmann::json DumpDrag(engine::World& world) {
    const auto* drag = world.scene().FindComponent<SC_DragRigidbody>();
    // The body is null both without a drag component and when nothing is selected.
    const engine::Rigidbody* body = drag ? drag->selectedRigidbody.get() : nullptr;
    if (!body) {
        return nullptr;
    }
    return {{"object", body->sceneObject().name()},
            {"position", WriteVector(body->position())},
            {"velocity", WriteVector(body->velocity())}};
}

// The root canvas decides, since a widget's nearest canvas may be nested in another. Widgets under
// no canvas, or under one in another render mode, are left out.
bool OnScreen(const engine::RectTransform& rect) {
    const auto* canvas = rect.GetComponentInParent<engine::Canvas>(true);
    return canvas != nullptr &&
           canvas->rootCanvas().renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay;
}

// Screen-space widgets by object name; the first of a name wins, as scripts find it.
nlohmann::json DumpWidgets(engine::World& world) {
    nlohmann::json widgets = nlohmann::json::object();
    for (engine::RectTransform* rect : world.scene().FindComponents<engine::RectTransform>(true)) {
        const std::string& name = rect->sceneObject().name();
        // The name is taken only by a widget that is written: an off-screen widget met first does
        // not keep a later on-screen one of the same name out. Hidden widgets do take their name,
        // with "active" false.
        if (widgets.contains(name) || !OnScreen(*rect)) {
            continue;
        }
        const engine::Rect screen = rect->GetScreenRect();
        // The inner list of four numbers becomes a JSON array in the order x, y, width, height,
        // while the outer name and value pairs become an object.
        widgets[name] = {{"rect",
                          {engine::WriteFloat(screen.x), engine::WriteFloat(screen.y),
                           engine::WriteFloat(screen.width), engine::WriteFloat(screen.height)}},
                         {"active", rect->sceneObject().activeInHierarchy()}};
    }
    return widgets;
}
} // namespace

// Hidden time controls are found too, so "paused" and "slowMotion" do not depend on their panel
// being open.
nlohmann::json DumpState(engine::World& world) {
    const auto* controls = world.scene().FindComponent<UITimeControls>(true);
    nlohmann::json dump = {
        {"frame", world.time().frameCount},
        {"time", engine::WriteFloat(world.time().time)},
        {"screen", {{"width", world.screen().width}, {"height", world.screen().height}}},
        {"timeScale", engine::WriteFloat(world.time().timeScale)},
        {"fixedDeltaTime", engine::WriteFloat(world.time().fixedDeltaTime)},
        {"paused", controls != nullptr && controls->isPaused()},
        {"slowMotion", controls != nullptr && controls->isSlowMotion()},
        {"registry", DumpRegistry(world)},
        {"limits", DumpLimits()},
        {"instantiaters", DumpInstantiaters(world)},
        {"cards", DumpCards(world)},
        {"camera", DumpCamera()},
        {"ads", DumpAds()},
        {"widgets", DumpWidgets(world)},
        {"drag", DumpDrag(world)},
        {"saves", DumpSaves(world)},
        {"log", engine::Log::Lines(200)}};
    // Comes after the object is built, because it works on the finished dump.
    AddWeaponKeys(world, dump);
    return dump;
}

} // namespace sandbox::app
