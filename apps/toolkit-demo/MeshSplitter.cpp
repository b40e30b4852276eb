/*
 * Cuts the part of an object's mesh that lies in a box into a second object, which moves off as a
 * rigid body. Split marks the vertices in the box, measures their bounds and hands both to a
 * sequence. The sequence awaits the toolkit's split, builds the new object if it received
 * triangles, and ends by clearing the flag that Split set. That flag keeps a second split from
 * starting while the first still works on the mesh.
 */
#include "apps/toolkit-demo/MeshSplitter.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/object/MeshExtensions.h"

namespace toolkit_demo {

namespace {
std::string CheckSize(const engine::Vector3& size) {
    // Asked as "all are >= 0" and not "one is < 0", so NaN is turned down too: every comparison
    // with it is false. Zero passes.
    if (size.x >= 0 && size.y >= 0 && size.z >= 0) {
        return "";
    }
    return "SelectionSize must be >= 0 on every axis";
}
// The collider of a flat part (a face) still has some thickness.
constexpr float kThinnest = 0.02f;
} // namespace

const engine::TypeInfo& MeshSplitter::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<MeshSplitter, engine::Behaviour>(
        "MeshSplitter", [](engine::TypeBuilder<MeshSplitter>& t) {
            t.Field("SelectionCenter", &MeshSplitter::SelectionCenter)
                .Field("SelectionSize", &MeshSplitter::SelectionSize, CheckSize)
                .Field("SplitOffVelocity", &MeshSplitter::SplitOffVelocity)
                .Property("splitting", &MeshSplitter::splitting)
                .Method("Split", &MeshSplitter::Split);
        });
    return type;
}

void MeshSplitter::Split() {
    auto* filter = GetComponent<engine::MeshFilter>();
    engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (splitting_ || !mesh) {
        return;
    }
    const engine::Bounds box(SelectionCenter, SelectionSize);
    // One flag per vertex, at the same index as in vertices(), all false at first.
    std::vector<bool> mask(mesh->vertices().size());
    std::optional<engine::Bounds> selected;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const engine::Vector3& vertex = mesh->vertices()[i];
        mask[i] = box.Contains(vertex);
        if (mask[i]) {
            // The first hit starts a box of no size at that vertex. Hits at x = 2 and x = 3 so
            // give 2 to 3; a box begun at the origin would give 0 to 3.
            selected = selected.value_or(engine::Bounds(vertex, engine::Vector3()));
            selected->Encapsulate(vertex);
        }
    }
    // Leaves before the flag is set, so a selection that hits nothing does not block later calls.
    if (!selected) {
        return;
    }
    // Set before the sequence starts: if it finished within the call, setting the flag afterwards
    // would leave it true for good.
    splitting_ = true;
    StartSequence(RunSplit(engine::Ref<engine::Mesh>(*mesh), std::move(mask), *selected));
}

engine::Sequence MeshSplitter::RunSplit(engine::Ref<engine::Mesh> mesh, std::vector<bool> mask,
                                        engine::Bounds selected) {
    try {
        auto split = toolkit::MeshExtensions::SimpleSplit(std::move(mesh), std::move(mask));
        std::unique_ptr<engine::Mesh> separated = co_await split;
        // Marked vertices do not guarantee a triangle: a box around a single corner marks that
        // vertex but separates nothing.
        if (!separated->indices().empty()) {
            AddSplitOff(std::move(separated), selected);
        }
    } catch (const std::exception& failure) {
        // Logged and not thrown on, so the line that clears the flag is reached after a failed
        // split too.
        engine::Log::Error("MeshSplitter on \"" + name() + "\": " + failure.what());
    }
    splitting_ = false;
}

void MeshSplitter::AddSplitOff(std::unique_ptr<engine::Mesh> mesh, const engine::Bounds& selected) {
    // Shares this object's parent, so copying the local scale below also gives it the same size in
    // the world.
    engine::SceneObject& part = scene().CreateObject(name() + " (split off)", transform().parent());
    part.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    part.transform().SetLocalScale(transform().localScale());
    part.AddComponent<engine::MeshFilter>().AdoptMesh(std::move(mesh));
    if (const auto* renderer = GetComponent<engine::MeshRenderer>()) {
        part.AddComponent<engine::MeshRenderer>().materials = renderer->materials;
    }
    auto& collider = part.AddComponent<engine::BoxCollider>();
    // The bounds are in the mesh's space and fit unconverted, because the new object has the same
    // pose and scale.
    collider.center = selected.center;
    // Raised per axis: a face measuring 1 x 0 x 1 gets a collider of 1 x 0.02 x 1.
    collider.size =
        engine::Vector3::Max(selected.size(), engine::Vector3(kThinnest, kThinnest, kThinnest));
    part.AddComponent<engine::Rigidbody>().SetVelocity(
        transform().TransformDirection(SplitOffVelocity));
}

} // namespace toolkit_demo
