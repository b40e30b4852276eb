/*
 * Waits out a fuse that starts when the prop is enabled, then searches a sphere once and picks one
 * of two timed sequences. With receivers in range, the list found at that moment is carried
 * through the delays and gets the explosion; with none, just the effect, hiding and deletion
 * follow. Blast shares the search and the explosion but starts neither sequence.
 */
#include "sandbox/weapons/Granate.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& Granate::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<Granate, Behaviour>("Granate", [](engine::TypeBuilder<Granate>& t) {
            t.Field("_objectController", &Granate::_objectController)
                .Field("_rigidbody", &Granate::_rigidbody)
                .Field("vfxExplosion", &Granate::vfxExplosion)
                .Field("view", &Granate::view)
                .Field("waitTime", &Granate::waitTime)
                .Field("radius", &Granate::radius)
                .Field("explosionForce", &Granate::explosionForce)
                .Property("used", &Granate::used)
                .Method("CheckContact", &Granate::CheckContact);
        });
    return type;
}

void Granate::OnEnable() {
    Invoke([this] { CheckContact(); }, waitTime);
}

void Granate::CheckContact() {
    if (_used) {
        return;
    }
    // The receivers are fixed here, 0.15 s before the explosion, so one that enters the sphere
    // during that gap is not hit.
    DemagebleReceivers inRange = ReceiversInRange();
    if (inRange.empty()) {
        StartSequence(FreeExplode());
        return;
    }
    StartSequence(ExplodeObject(std::move(inRange)));
    _used = true;
}

void Granate::Blast() {
    Explode(ReceiversInRange());
}

DemagebleReceivers Granate::ReceiversInRange() {
    const engine::Vector3 centre = Required(_rigidbody, *this, "_rigidbody").position();
    return CollectReceivers(engine::Physics::OverlapSphere(centre, radius));
}

void Granate::Explode(const DemagebleReceivers& receivers) {
    ExplodeReceivers(receivers, explosionForce, transform().position(), radius);
}

// The list is taken by value so that it lives in the coroutine's own frame across the waits. With
// the default 4 s fuse the explosions come at about 4.15 s, the view hides at 4.65 s and Delete
// runs at 5.75 s.
engine::Sequence Granate::ExplodeObject(DemagebleReceivers underminers) {
    co_await engine::WaitSeconds{kEffectDelay};
    Required(vfxExplosion, *this, "vfxExplosion").Play();
    co_await engine::WaitSeconds{kBlastDelay};
    Explode(underminers);
    co_await engine::WaitSeconds{kHideDelay};
    Required(view, *this, "view").sceneObject().SetActive(false);
    co_await engine::WaitSeconds{kDeleteDelay};
    Required(_objectController, *this, "_objectController").Delete();
}

// Counted from the end of the fuse, the view hides at about 0.2 s and Delete runs at 1.3 s.
engine::Sequence Granate::FreeExplode() {
    co_await engine::WaitSeconds{kEffectDelay};
    Required(vfxExplosion, *this, "vfxExplosion").Play();
    co_await engine::WaitSeconds{kFreeHideDelay};
    Required(view, *this, "view").sceneObject().SetActive(false);
    co_await engine::WaitSeconds{kDeleteDelay};
    Required(_objectController, *this, "_objectController").Delete();
}

} // namespace sandbox
