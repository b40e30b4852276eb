#include "sandbox/world/SC_DragRigidbody.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/PointerOverWidget.h"

namespace sandbox {

const engine::TypeInfo& SC_DragRigidbody::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<SC_DragRigidbody, Behaviour>(
        "SC_DragRigidbody", [](engine::TypeBuilder<SC_DragRigidbody>& t) {
            t.Field("cameraHandler", &SC_DragRigidbody::cameraHandler)
                .Field("forceAmount", &SC_DragRigidbody::forceAmount)
                .Field("layers", &SC_DragRigidbody::layers)
                .Field("isActive", &SC_DragRigidbody::isActive)
                .Method("SetStatus", &SC_DragRigidbody::SetStatus);
        });
    return type;
}

void SC_DragRigidbody::SetStatus(bool status) {
    if (!status) {
        Release();
    }
    isActive = status;
}

void SC_DragRigidbody::IgnorePress() {
    Release();
    if (cameraHandler) {
        cameraHandler->Block();
    }
}

bool SC_DragRigidbody::IsPointerOverUIObject() const {
    return IsPointerOverWidget();
}

void SC_DragRigidbody::Start() {
    targetCamera = GetComponent<engine::Camera>();
}

void SC_DragRigidbody::OnDisable() {
    Release();
}

void SC_DragRigidbody::EarlyUpdate() {
    using engine::Input;
    if (!targetCamera || !isActive) {
        return;
    }
    if (Input::GetPrimaryPointerDown()) {
        Pick();
    }
    if (Input::GetPrimaryPointerUp()) {
        Release();
        if (cameraHandler) {
            cameraHandler->Block();
        }
    }
}

void SC_DragRigidbody::FixedUpdate() {
    if (Holding() && engine::Time::timeScale() != 0.0f) {
        Drive();
    }
}

void SC_DragRigidbody::Update() {
    // After the steps, so a paused world's single step ends with the thing
    // back under the finger.
    if (Holding() && engine::Time::timeScale() == 0.0f) {
        PlaceWhilePaused();
    }
}

void SC_DragRigidbody::Pick() {
    // A body still held (its release was never seen) is let go first.
    Release();
    selectedComponent = GetRigidbodyFromMouseClick();
    if (selectedComponent && selectedComponent->IsActive()) {
        if (cameraHandler) {
            cameraHandler->Block();
        }
        selectedComponent->Activate();
        selectedRigidbody = selectedComponent->GetRigidbody();
    }
}

void SC_DragRigidbody::Release() {
    if (selectedComponent) {
        selectedComponent->Deactivate();
    }
    selectedRigidbody = nullptr;
    selectedComponent = nullptr;
}

engine::Vector3 SC_DragRigidbody::HeldPosition(const RigidbodyComponent& component) {
    const engine::Rigidbody* body = component.GetRigidbody();
    return body && engine::Time::timeScale() != 0.0f ? body->position()
                                                     : component.transform().position();
}

engine::Vector3 SC_DragRigidbody::OffsetToFinger(const engine::Vector3& bodyPosition) const {
    const engine::Vector2 pointer = engine::Input::primaryPointerPosition();
    const engine::Vector3 target =
        targetCamera->ScreenToWorldPoint({pointer.x, pointer.y, selectionDistance});
    return target - originalScreenTargetPosition + originalRigidbodyPos - bodyPosition;
}

void SC_DragRigidbody::Drive() {
    const engine::Vector3 offset = OffsetToFinger(HeldPosition(*selectedComponent));
    selectedRigidbody->SetVelocity(offset * forceAmount * engine::Time::fixedDeltaTime());
}

void SC_DragRigidbody::PlaceWhilePaused() {
    // A paused world takes no steps, so a velocity would never move the body:
    // the whole thing (all of a character's parts) is put under the finger and
    // stays there, at rest, when the world runs again.
    const engine::Vector3 offset = OffsetToFinger(HeldPosition(*selectedComponent));
    engine::Transform& thing = selectedComponent->transform().root();
    thing.SetPosition(thing.position() + offset);
    selectedRigidbody->SetVelocity(engine::Vector3::zero());
}

RigidbodyComponent* SC_DragRigidbody::GetRigidbodyFromMouseClick() {
    const engine::Vector2 pointer = engine::Input::primaryPointerPosition();
    const engine::Ray ray = targetCamera->ScreenPointToRay(engine::Vector3(pointer));
    engine::RaycastHit hit;
    // Triggers are sensors, not surfaces: a live character's trigger capsule
    // wraps its parts and would otherwise take every touch meant for them.
    if (!engine::Physics::Raycast(ray, hit, kPickDistance, static_cast<std::uint32_t>(layers),
                                  engine::QueryTriggerInteraction::Ignore)) {
        return nullptr;
    }
    // The hit's transform is its body's, so a prop touched on a child collider
    // is found through its body and keeps the finger's offset from it.
    engine::Transform& bodyTransform = hit.transform ? *hit.transform : hit.collider->transform();
    if (auto* component = bodyTransform.sceneObject().GetComponent<RigidbodyComponent>()) {
        Remember(ray.origin, hit.point, HeldPosition(*component));
        return component;
    }
    if (hit.collider->CompareTag("Background") && !IsPointerOverUIObject() && cameraHandler) {
        cameraHandler->UnBlock();
    }
    return nullptr;
}

void SC_DragRigidbody::Remember(const engine::Vector3& rayOrigin, const engine::Vector3& hitPoint,
                                const engine::Vector3& bodyPosition) {
    const engine::Vector2 pointer = engine::Input::primaryPointerPosition();
    selectionDistance = engine::Vector3::Distance(rayOrigin, hitPoint);
    originalScreenTargetPosition =
        targetCamera->ScreenToWorldPoint({pointer.x, pointer.y, selectionDistance});
    originalRigidbodyPos = bodyPosition;
}

} // namespace sandbox
