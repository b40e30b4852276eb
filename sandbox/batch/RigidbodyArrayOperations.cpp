/*
 * Keeps a list of rigid bodies and pushes settings or forces to them. RefreshComponents fills the
 * list from the hierarchy, the setters and force methods go through ForEachBody, and ApplyAll runs
 * the setters with the stored fields. The list is a snapshot, so it must be refreshed after bodies
 * are added or destroyed. Derived classes join in through OnRefresh and OnApply, which run last in
 * their callers.
 */
#include "sandbox/batch/RigidbodyArrayOperations.h"

#include <stdexcept>
#include <string>

#include "engine/scene/SceneObject.h"

namespace sandbox {

namespace {
void CheckCount(int count) {
    if (count < 0) {
        throw std::out_of_range("count must be >= 0 (got " + std::to_string(count) + ")");
    }
}
} // namespace

const engine::TypeInfo& RigidbodyArrayOperations::StaticType() {
    using R = RigidbodyArrayOperations;
    static const engine::TypeInfo& type = engine::DefineComponent<R, Behaviour>(
        "RigidbodyArrayOperations", [](engine::TypeBuilder<R>& t) {
            t.Field("rigidbodyInterpolation", &R::rigidbodyInterpolation)
                .Field("collisionDetectionMode", &R::collisionDetectionMode)
                .Field("kinematic", &R::kinematic)
                .Field("useGravity", &R::useGravity)
                .Field("applySolverIterations", &R::applySolverIterations)
                .Field("solverIterations", &R::solverIterations)
                .Field("solverVelocityIterations", &R::solverVelocityIterations)
                .Field("applyMassSettings", &R::applyMassSettings)
                .Field("totalMass", &R::totalMass)
                .Field("massMultiplier", &R::massMultiplier)
                .Field("unfreezeAllRigidbodies", &R::unfreezeAllRigidbodies)
                .Field("refreshOnAwake", &R::refreshOnAwake)
                .Field("applyOnAwake", &R::applyOnAwake)
                .Field("rigidbodies", &R::rigidbodies)
                .Method("RefreshComponents", &R::RefreshComponents)
                .Method("ApplyAll", &R::ApplyAll)
                .Method("EnableKinematic", &R::EnableKinematic)
                .Method("DisableKinematic", &R::DisableKinematic)
                .Method("EnableGravity", &R::EnableGravity)
                .Method("DisableGravity", &R::DisableGravity)
                .Method("UnfreezeAll", &R::UnfreezeAll)
                .Method("AffectMassWithMultiplier", &R::AffectMassWithMultiplier)
                .Method("SetSolverIterations", &R::SetSolverIterations)
                .Method("SetVelocitySolverIterations", &R::SetVelocitySolverIterations);
        });
    return type;
}

RigidbodyArrayOperations::RigidbodyArrayOperations() {
    rigidbodies.reserve(kInitialCapacity);
}

// Stops at the first missing body without undoing earlier changes: if body 2 of 5 is gone, bodies
// 0 and 1 are changed and 3 and 4 are not. The index is there for the error message.
template <typename F> void RigidbodyArrayOperations::ForEachBody(F&& change) {
    for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
        engine::Rigidbody* body = rigidbodies[i].get();
        if (!body) {
            throw std::logic_error("RigidbodyArrayOperations on \"" + name() + "\": body " +
                                   std::to_string(i) + " is gone. Try to refresh components.");
        }
        change(*body);
    }
}

// The refresh comes first because the later steps work on the list it fills. On an empty list the
// solver setters do nothing, but ApplyAll throws.
void RigidbodyArrayOperations::Awake() {
    if (refreshOnAwake) {
        RefreshComponents();
    }
    // Solver counts are applied only here or by calling their setters; ApplyAll does not touch
    // them.
    if (applySolverIterations) {
        SetSolverIterations(solverIterations);
        SetVelocitySolverIterations(solverVelocityIterations);
    }
    if (applyOnAwake) {
        ApplyAll();
    }
}

void RigidbodyArrayOperations::RefreshComponents() {
    rigidbodies.clear();
    CollectActive(transform());
    OnRefresh();
}

// Walks by the objects' own active flags: while the hierarchy is being
// switched on (Awake), descendants do not read active in the hierarchy yet.
void RigidbodyArrayOperations::CollectActive(const engine::Transform& node) {
    // A node's own bodies come before those of its children, so the list is in depth-first order,
    // parents first.
    for (engine::Rigidbody* body : node.sceneObject().GetComponents<engine::Rigidbody>()) {
        rigidbodies.emplace_back(body);
    }
    for (const engine::Transform* child : node.children()) {
        // An inactive child cuts off its whole subtree, even where objects below it are themselves
        // active. The starting object's own flag is not checked.
        if (child->sceneObject().activeSelf()) {
            CollectActive(*child);
        }
    }
}

void RigidbodyArrayOperations::ApplyAll() {
    if (rigidbodies.empty()) {
        throw std::runtime_error("Rigidbodies list is empty! Try to refresh components.");
    }
    SetInterpolation(rigidbodyInterpolation);
    SetCollisionDetectionMode(collisionDetectionMode);
    SetKinematic(kinematic);
    SetGravity(useGravity);
    if (applyMassSettings) {
        AffectMassWithMultiplier();
    }
    if (unfreezeAllRigidbodies) {
        UnfreezeAll();
    }
    // Runs last, and is not reached if a setter above throws.
    OnApply();
}

void RigidbodyArrayOperations::SetKinematic(bool status) {
    ForEachBody([status](engine::Rigidbody& body) { body.isKinematic = status; });
}

void RigidbodyArrayOperations::SetGravity(bool status) {
    ForEachBody([status](engine::Rigidbody& body) { body.useGravity = status; });
}

void RigidbodyArrayOperations::SetInterpolation(engine::RigidbodyInterpolation interpolation) {
    ForEachBody([interpolation](engine::Rigidbody& body) { body.interpolation = interpolation; });
}

void RigidbodyArrayOperations::SetCollisionDetectionMode(
    engine::CollisionDetectionMode detectionMode) {
    ForEachBody(
        [detectionMode](engine::Rigidbody& body) { body.collisionDetectionMode = detectionMode; });
}

void RigidbodyArrayOperations::SetSolverIterations(int count) {
    // Checked before the loop so that a negative count changes no body.
    CheckCount(count);
    ForEachBody([count](engine::Rigidbody& body) { body.solverIterations = count; });
}

void RigidbodyArrayOperations::SetVelocitySolverIterations(int count) {
    CheckCount(count);
    ForEachBody([count](engine::Rigidbody& body) { body.solverVelocityIterations = count; });
}

void RigidbodyArrayOperations::UnfreezeAll() {
    // Replaces the whole constraint set, so locks on single axes are lost too.
    ForEachBody([](engine::Rigidbody& body) { body.constraints = engine::kFreezeNone; });
}

void RigidbodyArrayOperations::AffectMassWithMultiplier() {
    // Guards the division by the body count below.
    if (rigidbodies.empty()) {
        return;
    }
    // With totalMass 60, 12 bodies and a multiplier of 2, each body gets 2 * (60 / 12) = 10, or
    // 120 together. The share comes from the fields and not from current masses, so calling this
    // again does not compound the multiplier.
    const float share = massMultiplier * (totalMass / static_cast<float>(rigidbodies.size()));
    ForEachBody([share](engine::Rigidbody& body) { body.mass = share; });
}

void RigidbodyArrayOperations::AddForce(engine::Vector3 direction, float force,
                                        engine::ForceMode forceMode) {
    // Each body receives the full force; it is not divided among them, so the total grows with the
    // list.
    ForEachBody([&](engine::Rigidbody& body) { body.AddForce(direction * force, forceMode); });
}

void RigidbodyArrayOperations::AddExplosionForce(float force, engine::Vector3 position,
                                                 float radius, float upwardsMultiplier,
                                                 engine::ForceMode forceMode) {
    // The same centre and radius go to each body, leaving the physics call to work out the effect
    // on each one.
    ForEachBody([&](engine::Rigidbody& body) {
        body.AddExplosionForce(force, position, radius, upwardsMultiplier, forceMode);
    });
}

} // namespace sandbox
