/*
 * Holds what renderers share: their material slots, their place in the scene's live list and the
 * transforming of bounds. OnEnable and OnDisable keep the list that allRenderers copies, so
 * disabled renderers are absent from it. A slot refers to a shared material until material() swaps
 * in a private copy, which ownMaterials_ keeps alive.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& Renderer::StaticType() {
    static const TypeInfo& type = DefineComponent<Renderer, Component>(
        "Renderer", [](TypeBuilder<Renderer>& t) { t.Field("materials", &Renderer::materials); });
    return type;
}

Material* Renderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials.front().get();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

Material& Renderer::material(int slot) {
    // An empty list still counts as one slot, so slot 0 can be asked for and starts from the
    // default material.
    const std::size_t slots = std::max<std::size_t>(materials.size(), 1);
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots) {
        throw std::out_of_range("slot " + std::to_string(slot) + " is outside the " +
                                std::to_string(slots) + " materials of \"" + name() + "\"");
    }
    const auto index = static_cast<std::size_t>(slot);
    if (ownMaterials_.size() <= index) {
        ownMaterials_.resize(index + 1);
    }
    // The copy is ours while its slot still holds it.
    std::unique_ptr<Material>& own = ownMaterials_[index];
    const Material* shared = index < materials.size() ? materials[index].get() : nullptr;
    // If the slot was given another material since, the pointers differ and a new copy is made
    // from that one.
    if (own && shared == own.get()) {
        return *own;
    }
    auto copy = std::make_unique<Material>();
    copy->CopyPropertiesFrom(shared ? *shared : Material::Default());
    copy->name += " (Instance)";
    if (materials.empty()) {
        materials.emplace_back();
    }
    materials[index] = Ref<Material>(*copy);
    // This frees the slot's earlier copy, if any, and references to it end here. The slot already
    // points at the new copy, whose address the move does not change.
    own = std::move(copy);
    return *own;
}

const Material& Renderer::MaterialFor(int subMesh) const {
    if (materials.empty()) {
        return Material::Default();
    }
    // Out-of-range sub-meshes use the nearest slot: with two materials, sub-mesh 5 takes index 1
    // and -1 takes index 0.
    const auto index =
        std::min(static_cast<std::size_t>(std::max(subMesh, 0)), materials.size() - 1);
    const Material* chosen = materials[index].get();
    return chosen ? *chosen : Material::Default();
}

std::vector<Renderer*> Renderer::allRenderers() {
    World* world = World::CurrentOrNull();
    return world ? world->scene().live<Renderer>().items() : std::vector<Renderer*>{};
}

void Renderer::OnEnable() {
    scene().live<Renderer>().Join(*this, liveSlot_);
}

void Renderer::OnDisable() {
    liveSlot_.Leave();
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 center = m.MultiplyPoint3x4(local.center);
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        // Absolute values add up each axis's largest share, so the box encloses the rotated one:
        // extents of 1 turned 45 degrees about z reach 0.707 + 0.707 = 1.414 along x.
        extents[row] = Mathf::Abs(m(row, 0)) * local.extents.x +
                       Mathf::Abs(m(row, 1)) * local.extents.y +
                       Mathf::Abs(m(row, 2)) * local.extents.z;
    }
    Bounds world;
    world.center = center;
    world.extents = extents;
    return world;
}

} // namespace engine
