/*
 * Swaps an intact prop for loose fragments when it is hit, throws the fragments and removes
 * everything after a delay. Both ways in, an explosion and a directed push, go through Break for
 * the swap, then give each fragment its own impulse and start the removal sequence. OnEnable must
 * have run first, because it gathers the colliders that Break switches off, the fragment
 * components that shrink and the controller that deletes the prop.
 */
#include "sandbox/weapons/Underminer.h"

#include "engine/core/math/Random.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Scene.h"
#include "sandbox/world/BlastPush.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& Underminer::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<Underminer, Behaviour>(
        "Underminer", [](engine::TypeBuilder<Underminer>& t) {
            t.Field("viewModel", &Underminer::viewModel)
                .Field("partsModel", &Underminer::partsModel)
                .Field("rigidbody", &Underminer::rigidbody)
                .Field("parts", &Underminer::parts)
                .Property("intact", &Underminer::IsActive)
                .Method("ChangeVelocity", &Underminer::ChangeVelocity)
                .Method("DisableMainRB", &Underminer::DisableMainRB)
                .Method("HideAndDestroy", &Underminer::HideAndDestroy)
                .Method("DestroyObject", &Underminer::DestroyObject);
        });
    return type;
}

void Underminer::OnEnable() {
    // The cached lists are rebuilt from empty, so enabling the prop again does not leave duplicate
    // entries.
    boxColliders.clear();
    for (engine::BoxCollider* collider : GetComponents<engine::BoxCollider>()) {
        boxColliders.emplace_back(collider);
    }
    _objectController = GetComponent<ObjectController>();
    elementsReference.clear();
    // An empty part still adds an empty entry, which keeps index i in both lists on the same
    // fragment.
    for (const auto& part : parts) {
        elementsReference.emplace_back(
            part ? part->sceneObject().GetComponent<FortressElementReference>() : nullptr);
    }
}

void Underminer::Explosion(float ExplosionForce, engine::Vector3 hitPoint, float Radius) {
    if (!_isActive) {
        return;
    }
    // Cleared before any other work, so a second blast returns at the check above and does not
    // start another removal.
    _isActive = false;
    // Force multiplied by a time is an impulse, hence ForceMode::Impulse below. If
    // BlastPushSeconds() gave 0.02, a force of 10 would become a push of 0.2.
    const float push = ExplosionForce * BlastPushSeconds();
    if (engine::Rigidbody* body = rigidbody.get()) {
        body->AddExplosionForce(push, hitPoint, Radius, 0.0f, engine::ForceMode::Impulse);
    }
    Break();
    for (const auto& part : parts) {
        if (part) {
            // Starting from rest makes the fragment's motion depend on this blast alone.
            part->SetVelocity(engine::Vector3::zero());
            part->AddExplosionForce(push, hitPoint, Radius, 0.0f, engine::ForceMode::Impulse);
        }
    }
    DisableMainRB();
}

void Underminer::AddImpulse(engine::Vector3 direction, float force, float) {
    Break();
    for (const auto& part : parts) {
        if (part) {
            part->SetVelocity(engine::Vector3::zero());
            // Drawn per fragment so the pieces separate: with a force of 5, one may get 5 times
            // the direction and the next 10 times.
            const int k = engine::Random::Range(1, 3); // 1 or 2
            part->AddForce(direction * (force * static_cast<float>(k)), engine::ForceMode::Impulse);
        }
    }
    DisableMainRB();
}

// The body is optional, but both models are required. The intact model and its box colliders are
// switched off before the fragments become active, so the two shapes do not occupy the same space
// together.
void Underminer::Break() {
    ChangeVelocity(0.0f);
    if (engine::Rigidbody* body = rigidbody.get()) {
        sceneObject().scene().Destroy(*body);
    }
    Required(viewModel, *this, "viewModel").SetActive(false);
    for (const auto& collider : boxColliders) {
        if (collider) {
            collider->SetEnabled(false);
        }
    }
    Required(partsModel, *this, "partsModel").SetActive(true);
}

// A multiplier of 0 stops the fragments, as Break needs; 0.5 halves their speed and a negative
// value reverses them.
void Underminer::ChangeVelocity(float multiplier) {
    for (const auto& part : parts) {
        if (part) {
            part->SetVelocity(part->velocity() * multiplier);
        }
    }
}

void Underminer::DisableMainRB() {
    StartSequence(Removal());
}

// Counted from the break, the collider step comes at about 0.5 s, the shrink at 3.0 s and the
// deletion at 3.3 s. The last wait gives the shrink time to show before the prop goes.
engine::Sequence Underminer::Removal() {
    co_await engine::WaitSeconds{kColliderOffDelay};
    if (auto* first = GetComponent<engine::BoxCollider>()) {
        first->SetEnabled(false);
    }
    co_await engine::WaitSeconds{kHideDelay};
    HideAndDestroy();
    co_await engine::WaitSeconds{kDeleteDelay};
    DestroyObject();
}

void Underminer::HideAndDestroy() {
    for (const auto& element : elementsReference) {
        if (FortressElementReference* piece = element.get()) {
            piece->HideAndDestroy();
        }
    }
}

void Underminer::DestroyObject() {
    Required(_objectController, *this, "_objectController").Delete();
}

} // namespace sandbox
