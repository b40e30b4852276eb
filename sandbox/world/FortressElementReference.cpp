/*
 * Looks after one loose piece of a breakable prop, in two separate stages of its life.
 * RefreshSettings prepares the piece by finding its collider and body or adding them, and keeps
 * both in the stored fields that the accessors return. HideAndDestroy ends it with a shrinking
 * tween whose completion destroys the object.
 */
#include "sandbox/world/FortressElementReference.h"

#include "engine/anim/Tweens.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {

const engine::TypeInfo& FortressElementReference::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<FortressElementReference, Behaviour>(
            "FortressElementReference", [](engine::TypeBuilder<FortressElementReference>& t) {
                t.Field("_collider", &FortressElementReference::_collider)
                    .Field("_rigidbody", &FortressElementReference::_rigidbody)
                    .Method("HideAndDestroy", &FortressElementReference::HideAndDestroy)
                    .Method("RefreshSettings", &FortressElementReference::RefreshSettings);
            });
    return type;
}

void FortressElementReference::HideAndDestroy() {
    // The callback runs after the shrink, when something else may already have destroyed the
    // piece. It therefore holds a Ref and tests it, and does not capture `this`.
    engine::Ref<engine::SceneObject> piece(&sceneObject());
    engine::Tweens::Scale(transform(), engine::Vector3::zero(), kHideSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([piece] {
            if (engine::SceneObject* object = piece.get()) {
                object->scene().Destroy(*object);
            }
        });
}

namespace {
// A convex collider shaped like the piece's visible mesh, when it has one.
engine::MeshCollider& AddConvexCollider(engine::SceneObject& object) {
    auto& collider = object.AddComponent<engine::MeshCollider>();
    collider.convex = true;
    // Every link is tested, since a piece may have no filter, no mesh or an empty mesh; the
    // collider is then returned without a shape assigned here.
    if (auto* filter = object.GetComponent<engine::MeshFilter>();
        filter && filter->sharedMesh && filter->sharedMesh->subMeshCount() > 0) {
        const engine::Mesh& mesh = *filter->sharedMesh;
        std::vector<int> triangles;
        // Only the first submesh shapes the collider. Its unsigned indices are copied one by one
        // because SetMesh is given a vector of int.
        for (std::uint32_t index : mesh.GetTriangles(0)) {
            triangles.push_back(static_cast<int>(index));
        }
        collider.SetMesh(mesh.vertices(), std::move(triangles));
    }
    return collider;
}
} // namespace

void FortressElementReference::RefreshSettings() {
    // Existing components are looked up first, so running this again finds those added earlier and
    // does not add a second set.
    _collider = GetComponent<engine::MeshCollider>();
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (_rigidbody) {
        _rigidbody->mass = 1.0f;
        _rigidbody->drag = 0.1f;
        _rigidbody->angularDrag = 0.05f;
    }
    if (!_collider) {
        _collider = &AddConvexCollider(sceneObject());
    }
    if (!_rigidbody) {
        auto& body = sceneObject().AddComponent<engine::Rigidbody>();
        // A new body starts kinematic, so forces and gravity do not move the piece until other
        // code clears the flag.
        body.isKinematic = true;
        body.collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
        _rigidbody = &body;
    }
}

} // namespace sandbox
