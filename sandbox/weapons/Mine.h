#pragma once
// A prop that waits until something damageable enters the box in front of
// it, then blows up every receiver within `radius` and deletes itself.

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Behaviour.h"
#include "sandbox/weapons/DemagebleReceivers.h"
#include "sandbox/world/ObjectController.h"

namespace sandbox {

class Mine : public engine::Behaviour {
    ENGINE_COMPONENT(Mine, engine::Behaviour)
public:
    static constexpr float kBlastDelay = 0.05f; // s from the effect to the receivers' explosions
    static constexpr float kDeleteDelay = 1.1f; // s from hiding the view to Delete

    engine::Ref<ObjectController> _objectController; // own prop controller
    engine::Ref<engine::Rigidbody> _rigidbody;       // its position is the blast search centre
    engine::Ref<engine::ParticleSystem> vfxExplosion;
    engine::Ref<engine::Transform> view; // the visible model
    engine::Vector3 triggerCenter;       // metres from the position, world axes
    engine::Vector3 triggerBounds;       // metres, full size of the trigger box
    float shootDelay = 0.0f;             // s from triggering to the effect
    float radius = 0.0f;                 // blast radius, metres
    float explosionForce = 10.0f;
    bool _used = false; // triggered

    bool used() const { return _used; }
    // One trigger test; sets the mine off when the box and the blast sphere hold receivers.
    void CheckContact();

    void FixedUpdate() override;

private:
    engine::Sequence ExplodeObject(DemagebleReceivers underminers);
};

} // namespace sandbox
