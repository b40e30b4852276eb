#pragma once
// Drags bodies with the finger: a touch-down picks the prop or body part under
// it, every fixed step the body's velocity pulls the grabbed point towards the
// point under the finger at the grab depth (while the world is paused the
// held thing is moved there directly), and the release lets it go. It
// also decides when the sandbox camera may pan: only during a touch that
// began on free background. Picking and letting go run before the frame's
// fixed steps and the pull inside them, so a press or a move reaches the
// physics in the step of the same frame; the paused placement runs after them.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Behaviour.h"
#include "sandbox/world/CameraHandler.h"
#include "sandbox/world/RigidbodyComponent.h"

namespace sandbox {

class SC_DragRigidbody : public engine::Behaviour {
    ENGINE_COMPONENT(SC_DragRigidbody, engine::Behaviour)
public:
    static constexpr float kPickDistance = 1000000.0f; // world units

    engine::Ref<CameraHandler> cameraHandler; // blocked and unblocked here
    float forceAmount = 500.0f; // velocity gain: (m/s per m of offset) per s of fixed step
    int layers = -1;            // layer bits the pick ray may hit (-1: every layer)
    engine::Ref<RigidbodyComponent> selectedComponent; // picked at the last touch-down
    engine::Ref<engine::Rigidbody> selectedRigidbody;  // driven; set only when picked active
    engine::Ref<engine::Camera> targetCamera;          // on this object, taken in Start
    engine::Vector3 originalScreenTargetPosition;      // world point under the finger at grab
    engine::Vector3 originalRigidbodyPos;              // the grabbed body's position (HeldPosition)
    float selectionDistance = 0.0f;                    // grab depth, world units
    bool isActive = true;                              // master switch

    // Suspends (false) or resumes (true); suspending lets go of a held body.
    void SetStatus(bool status);
    // The current press spawned a thing: it neither pans the camera nor keeps
    // the body it picked (the pick ran before the spawn, early in the frame).
    void IgnorePress();
    RigidbodyComponent* GetRigidbodyFromMouseClick();
    bool IsPointerOverUIObject() const;

    void Start() override;
    // Picks and lets go with this frame's touch.
    void EarlyUpdate() override;
    // Pulls the held body towards the finger.
    void FixedUpdate() override;
    // Places the held thing under the finger while the world is paused.
    void Update() override;
    // Switched off while held: the body is let go, or it would stay held for good.
    void OnDisable() override;

private:
    // A body is held and may be moved (the camera lives, the drag is on).
    bool Holding() const {
        return targetCamera && isActive && selectedComponent && selectedRigidbody;
    }
    void Pick();
    // Leaves the held state of the selected component, if any, and forgets it.
    void Release();
    // Where the drag sees a body: Bullet's exact pose while the world steps
    // (the pull acts on it; a prop's transform shows a pose smoothed between
    // steps), the transform while paused (the placement moves what is seen).
    static engine::Vector3 HeldPosition(const RigidbodyComponent& component);
    // From the held body at `bodyPosition` to where the finger wants it.
    engine::Vector3 OffsetToFinger(const engine::Vector3& bodyPosition) const;
    void Drive();
    void PlaceWhilePaused();
    void Remember(const engine::Vector3& rayOrigin, const engine::Vector3& hitPoint,
                  const engine::Vector3& bodyPosition);
};

} // namespace sandbox
