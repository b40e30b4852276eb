/*
 * Tests a box for receivers on every physics step and, once the blast sphere holds some too,
 * starts a timed explosion. The box decides when to go off; the receivers that get hit come from
 * the sphere. Setting `_used` stops further tests, while the sequence carries the list through
 * effect, explosion, hiding and deletion.
 */
#include "sandbox/weapons/Mine.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& Mine::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<Mine, Behaviour>("Mine", [](engine::TypeBuilder<Mine>& t) {
            t.Field("_objectController", &Mine::_objectController)
                .Field("_rigidbody", &Mine::_rigidbody)
                .Field("vfxExplosion", &Mine::vfxExplosion)
                .Field("view", &Mine::view)
                .Field("triggerCenter", &Mine::triggerCenter)
                .Field("triggerBounds", &Mine::triggerBounds)
                .Field("shootDelay", &Mine::shootDelay)
                .Field("radius", &Mine::radius)
                .Field("explosionForce", &Mine::explosionForce)
                .Property("used", &Mine::used)
                .Method("CheckContact", &Mine::CheckContact);
        });
    return type;
}

void Mine::FixedUpdate() {
    CheckContact();
}

void Mine::CheckContact() {
    if (_used) {
        return;
    }
    // The box query is given half sizes, so bounds of 2 by 1 by 2 metres become 1 by 0.5 by 1. The
    // offset is added without rotation, so turning the prop does not move the box centre.
    const DemagebleReceivers inBox = CollectReceivers(
        engine::Physics::OverlapBox(transform().position() + triggerCenter, triggerBounds * 0.5f));
    if (inBox.empty()) {
        return;
    }
    const engine::Vector3 centre = Required(_rigidbody, *this, "_rigidbody").position();
    DemagebleReceivers inRange = CollectReceivers(engine::Physics::OverlapSphere(centre, radius));
    if (inRange.empty()) {
        return; // the box reaches beyond the blast: stay armed
    }
    StartSequence(ExplodeObject(std::move(inRange)));
    // Without this the next physics step could find the same receivers and start a second
    // sequence.
    _used = true;
}

// With a shootDelay of 0.2 s, the explosions and the hiding come together at about 0.25 s and
// Delete at 1.35 s.
engine::Sequence Mine::ExplodeObject(DemagebleReceivers underminers) {
    co_await engine::WaitSeconds{shootDelay};
    Required(vfxExplosion, *this, "vfxExplosion").Play();
    co_await engine::WaitSeconds{kBlastDelay};
    ExplodeReceivers(underminers, explosionForce, transform().position(), radius);
    Required(view, *this, "view").sceneObject().SetActive(false);
    co_await engine::WaitSeconds{kDeleteDelay};
    Required(_objectController, *this, "_objectController").Delete();
}

} // namespace sandbox
