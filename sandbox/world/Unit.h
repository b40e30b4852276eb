#pragma once
// One spawned character: its kind, registry entry and body. It switches its
// puppet on when spawned, dies once (blown up or losing a body part), plays
// its death effect, gives its place back to the kind's limit, shrinks away
// and leaves the registry. A clear of the field destroys it in any state; its
// sequences and its shrink then end with it (the engine stops both once
// destruction is requested), so nothing is handed back after the reset.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Behaviour.h"
#include "sandbox/interface/UIMenu.h"
#include "sandbox/world/IDemageble.h"
#include "sandbox/world/IDestroyable.h"
#include "sandbox/world/TypeRagdoll.h"

namespace sandbox {

class ObjectDestroyer;
class Ragdoll;
class RagdollComponentAdder;
class SceneObjects;
class SkeletonDisconnector;

class Unit : public engine::Behaviour, public IDemageble, public IDestroyable {
    ENGINE_COMPONENT(Unit, engine::Behaviour)
public:
    static constexpr float kEffectDelay = 0.5f; // s from death to the effect
    static constexpr float kDeleteDelay = 1.9f; // s from the effect to Delete
    static constexpr float kShrinkSeconds = 0.15f;
    static constexpr float kBlastDelay = 0.05f; // s from an explosion to the body's push

    engine::Ref<UIMenu> uiMenu;
    engine::Ref<engine::SceneObject> puppetHolder;
    // The trigger capsule round the body (on its pivot, so that it moves with
    // it); unset, the own object's capsule, taken when enabled.
    engine::Ref<engine::CapsuleCollider> collider;
    // The puppet rig's controller; its stop does nothing here, so it is only kept.
    engine::Ref<engine::Component> userControlThirdPerson;
    engine::Ref<Ragdoll> ragdoll;
    engine::Ref<SkeletonDisconnector> skeletonDisconnector;
    engine::Ref<RagdollComponentAdder> ragdollComponentAdder; // authoring only
    bool _isActive = true;                                    // alive; cleared once by Die
    engine::Ref<engine::ParticleSystem> dieVFX;               // moved to the death point and played
    engine::Ref<SceneObjects> _sceneObjects;                  // set by Initialize; not stored
    engine::Ref<ObjectDestroyer> _objectDestroyer;
    TypeRagdoll _typeRagdoll = TypeRagdoll::Pilkin; // set by Initialize; not stored

    // Called by the creator before the unit is registered.
    void Initialize(SceneObjects& sceneObjects, TypeRagdoll typeRagdoll);
    void EnablePuppetHolder();
    ObjectDestroyer* GetObjectDestroyer() const { return _objectDestroyer.get(); }
    bool IsActive() const { return _isActive; }
    // Where the character is: its body's pivot (its own transform without a body).
    engine::Vector3 position() const;
    // "Alive", "Dying" or "Shrinking" (the state dump).
    std::string lifeState() const;
    // The puppet's state name, "" without one.
    std::string puppetState() const;
    // Once only; the effect plays at `position` (world space).
    void Die(engine::Vector3 position);
    // Gives the place back at once, then shrinks and leaves the registry.
    void Delete() override;
    void Explosion(float ExplosionForce, engine::Vector3 hitPoint, float Radius) override;
    // A push through the interface does not move a character.
    void AddImpulse(engine::Vector3 direction, float force, float randomSeed) override;

    void OnEnable() override;

private:
    bool _isShrinking = false; // Delete has run

    engine::Sequence DieProcess(engine::Vector3 position);
    engine::Sequence ExtTest(float ExplosionForce, engine::Vector3 hitPoint, float Radius);
    void PlayDieEffect(engine::Vector3 position);
};

} // namespace sandbox
