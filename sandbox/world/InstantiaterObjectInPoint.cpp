/*
 * Places the object of a chosen card where the user taps. Load remembers the card and its number,
 * Update tests each frame for a press that may place it, and a successful placement unloads the
 * card, so one choice gives one object. Unload also runs when the interface raises its discard
 * event, which is listened to only while this component is enabled.
 */
#include "sandbox/world/InstantiaterObjectInPoint.h"

#include "engine/input/Input.h"
#include "sandbox/interface/UICardObjects.h"
#include "sandbox/interface/UIPanel.h"
#include "sandbox/world/ObjectCreator.h"
#include "sandbox/world/PointerOverWidget.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/TapPoint.h"

namespace sandbox {

const engine::TypeInfo& InstantiaterObjectInPoint::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<InstantiaterObjectInPoint, Behaviour>(
            "InstantiaterObjectInPoint", [](engine::TypeBuilder<InstantiaterObjectInPoint>& t) {
                t.Field("layers", &InstantiaterObjectInPoint::layers)
                    .Field("_currentObject", &InstantiaterObjectInPoint::_currentObject)
                    .Field("targetCamera", &InstantiaterObjectInPoint::targetCamera)
                    .Field("_objectCreator", &InstantiaterObjectInPoint::_objectCreator)
                    .Field("dragSystem", &InstantiaterObjectInPoint::dragSystem)
                    .Method("Unload", &InstantiaterObjectInPoint::Unload);
            });
    return type;
}

void InstantiaterObjectInPoint::Load(UICardObjects& card) {
    _cardObject = &card;
    _currentObject = card.number;
}

void InstantiaterObjectInPoint::Unload() {
    _cardObject.Reset();
    _currentObject = -1;
    // Raised after the card is cleared, so listeners that ask about the loaded state see it empty.
    SceneObjects::OnUpdate.Invoke();
}

bool InstantiaterObjectInPoint::IsPointerOverUIObject() {
    return IsPointerOverWidget();
}

void InstantiaterObjectInPoint::Instantiate() {
    // The cheap tests come first; a press on a widget must not also place an object behind it.
    if (!engine::Input::GetPrimaryPointerDown() || !IsLoaded() || IsPointerOverUIObject()) {
        return;
    }
    const engine::Camera& camera = Required(targetCamera, *this, "targetCamera");
    // The loaded state is asked again after the hit test, so that -1 is never passed on as an
    // object number.
    if (!TapHitsBackground(camera, layers) || !IsLoaded()) {
        return;
    }
    Required(_objectCreator, *this, "_objectCreator")
        .InstantiateInPosition(PointUnderPointer(camera), _currentObject);
    // Must follow the placement, because it resets `_currentObject` to -1.
    Unload();
    // The drag system is optional; when present it is told to leave this press alone, as the press
    // has already been used for placing.
    if (dragSystem) {
        dragSystem->IgnorePress();
    }
}

void InstantiaterObjectInPoint::Awake() {
    // Overrides any number stored with the scene, so nothing starts out selected.
    _currentObject = -1;
}

void InstantiaterObjectInPoint::OnEnable() {
    UIPanel::OnDiscardUIElements.Add(this, &InstantiaterObjectInPoint::Unload);
}

void InstantiaterObjectInPoint::Update() {
    Instantiate();
}

void InstantiaterObjectInPoint::OnDisable() {
    // Takes off the same object and method pair that OnEnable added, so that enabling again does
    // not leave two subscriptions.
    UIPanel::OnDiscardUIElements.Remove(this, &InstantiaterObjectInPoint::Unload);
}

} // namespace sandbox
