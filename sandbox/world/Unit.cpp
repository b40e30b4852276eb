/*
 * Carries a character from spawn to removal. Initialize stores the registry and the kind, switches
 * the puppet holder on and hands the registry to the object destroyer. Die starts a timed sequence
 * that plays the effect and then calls Delete, which credits the spawn limiter and shrinks the
 * object; the end of the shrink asks the registry to remove it. Explosion severs the muscles, goes
 * through the same Die and pushes the body a moment later.
 */
#include "sandbox/world/Unit.h"

#include <stdexcept>

#include "engine/anim/Tweens.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/RagdollComponentAdder.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/SkeletonDisconnector.h"

namespace sandbox {

const engine::TypeInfo& Unit::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<Unit, Behaviour>("Unit", [](engine::TypeBuilder<Unit>& t) {
            t.Field("uiMenu", &Unit::uiMenu)
                .Field("puppetHolder", &Unit::puppetHolder)
                .Field("userControlThirdPerson", &Unit::userControlThirdPerson)
                .Field("ragdoll", &Unit::ragdoll)
                .Field("skeletonDisconnector", &Unit::skeletonDisconnector)
                .Field("ragdollComponentAdder", &Unit::ragdollComponentAdder)
                .Field("collider", &Unit::collider)
                .Field("dieVFX", &Unit::dieVFX)
                .Field("_objectDestroyer", &Unit::_objectDestroyer)
                .Property("alive", &Unit::IsActive)
                .Property("state", &Unit::lifeState)
                .Property("puppet", &Unit::puppetState)
                .Method("Delete", &Unit::Delete);
        });
    return type;
}

void Unit::OnEnable() {
    if (!collider) {
        collider = GetComponent<engine::CapsuleCollider>();
    }
}

void Unit::Initialize(SceneObjects& sceneObjects, TypeRagdoll typeRagdoll) {
    _sceneObjects = &sceneObjects;
    _typeRagdoll = typeRagdoll;
    EnablePuppetHolder();
    Required(_objectDestroyer, *this, "_objectDestroyer").Initialize(sceneObjects);
}

void Unit::EnablePuppetHolder() {
    Required(puppetHolder, *this, "puppetHolder").SetActive(true);
}

engine::Vector3 Unit::position() const {
    return ragdoll ? ragdoll->position() : transform().position();
}

std::string Unit::lifeState() const {
    // _isActive is tested first, so "Shrinking" shows only once Die has run as well as Delete.
    return _isActive ? "Alive" : (_isShrinking ? "Shrinking" : "Dying");
}

std::string Unit::puppetState() const {
    const engine::Puppet* puppet = ragdoll ? ragdoll->puppet.get() : nullptr;
    if (!puppet) {
        return "";
    }
    switch (puppet->state()) {
    case engine::PuppetState::Alive:
        return "Alive";
    case engine::PuppetState::Dead:
        return "Dead";
    case engine::PuppetState::Frozen:
        return "Frozen";
    }
    return "";
}

void Unit::Die(engine::Vector3 position) {
    if (!_isActive) {
        return;
    }
    // Cleared before the other steps, so a further call made from here on stops at the guard
    // above.
    _isActive = false;
    Required(collider, *this, "collider").SetEnabled(false);
    Required(uiMenu, *this, "uiMenu").Close();
    StartSequence(DieProcess(position));
}

engine::Sequence Unit::DieProcess(engine::Vector3 position) {
    // Counted from Die, the effect plays at 0.5 s, Delete runs at 2.4 s and the shrink ends at
    // about 2.55 s.
    co_await engine::WaitSeconds{kEffectDelay};
    PlayDieEffect(position);
    co_await engine::WaitSeconds{kDeleteDelay};
    Delete();
}

void Unit::PlayDieEffect(engine::Vector3 position) {
    engine::ParticleSystem& effect = Required(dieVFX, *this, "dieVFX");
    effect.transform().SetPosition(position);
    effect.Play();
}

void Unit::Delete() {
    // Looked up before anything changes, so without a limiter the unit neither shrinks nor gives a
    // place back.
    ObjectsLimeter* limiter = ObjectsLimeter::Instance();
    if (!limiter) {
        throw std::logic_error("Unit on \"" + name() + "\" found no spawn limiter");
    }
    // The kind's number is the index handed over: a Corn unit gives its place back at index 2.
    limiter->AddOneValue(static_cast<int>(_typeRagdoll));
    _isShrinking = true;
    engine::Tweens::Scale(transform(), engine::Vector3::zero(), kShrinkSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([this] {
            Required(_sceneObjects, *this, "_sceneObjects")
                .DeleteObject(Required(_objectDestroyer, *this, "_objectDestroyer"));
        });
}

void Unit::Explosion(float ExplosionForce, engine::Vector3 hitPoint, float Radius) {
    if (!_isActive) {
        return;
    }
    // If a severed muscle's event has already led to Die, the call on the next line returns at
    // once and the push below is still started.
    Required(skeletonDisconnector, *this, "skeletonDisconnector").DisconetAll();
    Die(position());
    StartSequence(ExtTest(ExplosionForce, hitPoint, Radius));
}

engine::Sequence Unit::ExtTest(float ExplosionForce, engine::Vector3 hitPoint, float Radius) {
    // At 0.05 s the push comes well before the death effect at 0.5 s. It does not test _isActive,
    // which Die has cleared by now.
    co_await engine::WaitSeconds{kBlastDelay};
    Required(ragdoll, *this, "ragdoll").Explosion(ExplosionForce, hitPoint, Radius);
}

void Unit::AddImpulse(engine::Vector3 /*direction*/, float /*force*/, float /*randomSeed*/) {}

} // namespace sandbox
