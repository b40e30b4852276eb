#pragma once
// A prop with a fuse: `waitTime` after it is enabled it blows up every
// receiver within `radius` (or just flashes when there is none) and deletes
// itself.

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Behaviour.h"
#include "sandbox/weapons/DemagebleReceivers.h"
#include "sandbox/world/ObjectController.h"

namespace sandbox {

class Granate : public engine::Behaviour {
    ENGINE_COMPONENT(Granate, engine::Behaviour)
public:
    static constexpr float kEffectDelay = 0.1f;   // s from the fuse to the effect
    static constexpr float kBlastDelay = 0.05f;   // s from the effect to the receivers' explosions
    static constexpr float kHideDelay = 0.5f;     // s from the explosions to hiding the view
    static constexpr float kFreeHideDelay = 0.1f; // s from the effect to hiding, nothing in range
    static constexpr float kDeleteDelay = 1.1f;   // s from hiding the view to Delete

    engine::Ref<ObjectController> _objectController; // own prop controller
    engine::Ref<engine::Rigidbody> _rigidbody;       // its position is the search centre
    engine::Ref<engine::ParticleSystem> vfxExplosion;
    engine::Ref<engine::Transform> view; // the visible model
    float waitTime = 4.0f;               // s fuse, from OnEnable
    float radius = 0.0f;                 // blast radius, metres
    float explosionForce = 10.0f;
    bool _used = false; // has hit something

    bool used() const { return _used; }
    // The fuse has burnt: blow up what is in range, or explode freely.
    void CheckContact();
    // The blast alone, now: every receiver in range gets its explosion, with
    // no fuse, effect or delays. `_used` and the fuse are left alone, so this
    // is for measuring and tools, not for play.
    void Blast();

    void OnEnable() override;

private:
    DemagebleReceivers ReceiversInRange();
    void Explode(const DemagebleReceivers& receivers);
    engine::Sequence ExplodeObject(DemagebleReceivers underminers);
    engine::Sequence FreeExplode();
};

} // namespace sandbox
