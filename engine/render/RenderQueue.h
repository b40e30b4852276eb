#pragma once
// The draw calls of one camera, collected from the scene's renderers and then
// executed by the GL back end. Renderers fill it without touching GL, so what
// a frame draws can be inspected headless, and a prepared queue can be drawn
// again without walking the scene (the benchmark's baseline).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Mesh;
class Material;

// A vertex of geometry built on the CPU each frame (lines, particles, world quads).
struct DynamicVertex {
    Vector3 position; // world
    Vector2 uv;
    Color color;
};

class RenderQueue {
public:
    enum class Kind { Mesh, Skinned, Dynamic };
    struct Item {
        Kind kind = Kind::Mesh;
        const Mesh* mesh = nullptr;
        int subMesh = 0;
        const Material* material = nullptr;
        Matrix4x4 model;         // object to world (Mesh)
        std::uint32_t first = 0; // first bone (Skinned) or vertex (Dynamic)
        std::uint32_t count = 0;
        std::uint32_t indexFirst = 0; // Dynamic
        std::uint32_t indexCount = 0;
        float distance = 0.0f; // from the camera, for sorting transparent items
    };

    void AddMesh(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4& model);
    // `bones`: world matrices (bone * bind pose).
    void AddSkinned(const Mesh& mesh, int subMesh, const Material& material,
                    std::span<const Matrix4x4> bones, const Vector3& center);
    // Triangles over `vertices` (indices relative to the first of them).
    void AddDynamic(std::span<const DynamicVertex> vertices, std::span<const std::uint32_t> indices,
                    const Material& material);

    // Opaque items first (grouped by material and mesh), then transparent ones
    // back to front as seen from `eye`.
    void Sort(const Vector3& eye);
    void Clear();

    const std::vector<Item>& items() const { return items_; }
    std::span<const Matrix4x4> Bones(const Item& item) const;
    std::span<const DynamicVertex> Vertices(const Item& item) const;
    std::span<const std::uint32_t> Indices(const Item& item) const;

private:
    std::vector<Item> items_;
    std::vector<Matrix4x4> bones_;
    std::vector<DynamicVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace engine
