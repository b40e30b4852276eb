/*
 * Turns a loaded character card into one spawn at the next suitable press. LoadUnit stores the
 * card and its kind and switches dragging off; Update polls for a press every frame through
 * InstantiateUnit. A press that passes the checks spawns the kind, charges the card, then unloads,
 * which switches dragging back on. The static panel event OnDiscardUIElements also ends in
 * UnloadUnit, so a discarded card releases dragging too.
 */
#include "sandbox/world/InstantiaterUnitInPoint.h"

#include "engine/input/Input.h"
#include "sandbox/interface/UICardObject.h"
#include "sandbox/interface/UIPanel.h"
#include "sandbox/world/PointerOverWidget.h"
#include "sandbox/world/RagdollCreator.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SC_DragRigidbody.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/TapPoint.h"

namespace sandbox {

const engine::TypeInfo& InstantiaterUnitInPoint::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<InstantiaterUnitInPoint, Behaviour>(
            "InstantiaterUnitInPoint", [](engine::TypeBuilder<InstantiaterUnitInPoint>& t) {
                t.Field("dragSystem", &InstantiaterUnitInPoint::dragSystem)
                    .Field("layers", &InstantiaterUnitInPoint::layers)
                    .Field("_currentRagdoll", &InstantiaterUnitInPoint::_currentRagdoll)
                    .Field("targetCamera", &InstantiaterUnitInPoint::targetCamera)
                    .Field("_ragdollCreator", &InstantiaterUnitInPoint::_ragdollCreator)
                    .Method("UnloadUnit", &InstantiaterUnitInPoint::UnloadUnit);
            });
    return type;
}

// Loading a second card simply replaces the first; dragging stays off until UnloadUnit runs.
void InstantiaterUnitInPoint::LoadUnit(UICardObject& card) {
    Required(dragSystem, *this, "dragSystem").SetEnabled(false);
    _cardObject = &card;
    _currentRagdoll = card.typeRagdoll;
}

void InstantiaterUnitInPoint::UnloadUnit() {
    _cardObject.Reset();
    _currentRagdoll = TypeRagdoll::None;
    SceneObjects::OnUpdate.Invoke();
    Required(dragSystem, *this, "dragSystem").SetEnabled(true);
}

void InstantiaterUnitInPoint::ApplyObjectCounter() {
    // A spawn with no card loaded takes nothing from the limit.
    if (UICardObject* card = _cardObject.get()) {
        card->ApplyInstance();
    }
}

bool InstantiaterUnitInPoint::IsPointerOverUIObject() {
    return IsPointerOverWidget();
}

// A press over a widget, or one that fails the background test, returns early and leaves the card
// loaded for another try.
void InstantiaterUnitInPoint::InstantiateUnit() {
    if (!engine::Input::GetPrimaryPointerDown() || !IsUnitLoaded() || IsPointerOverUIObject()) {
        return;
    }
    const engine::Camera& camera = Required(targetCamera, *this, "targetCamera");
    if (!TapHitsBackground(camera, layers) || !IsUnitLoaded()) {
        return;
    }
    Required(_ragdollCreator, *this, "_ragdollCreator")
        .InstantiateInPosition(PointUnderPointer(camera), _currentRagdoll);
    // The card must be charged before UnloadUnit, which resets _cardObject; the other way round,
    // the spawn would cost nothing.
    ApplyObjectCounter();
    UnloadUnit();
    // The drag system answered this press before the spawn: it lets that go.
    Required(dragSystem, *this, "dragSystem").IgnorePress();
}

void InstantiaterUnitInPoint::Awake() {
    _currentRagdoll = TypeRagdoll::None;
}

// Add here and Remove in OnDisable form a pair, so a disabled component no longer answers the
// event.
void InstantiaterUnitInPoint::OnEnable() {
    UIPanel::OnDiscardUIElements.Add(this, &InstantiaterUnitInPoint::UnloadUnit);
}

void InstantiaterUnitInPoint::Update() {
    InstantiateUnit();
}

void InstantiaterUnitInPoint::OnDisable() {
    UIPanel::OnDiscardUIElements.Remove(this, &InstantiaterUnitInPoint::UnloadUnit);
}

} // namespace sandbox
