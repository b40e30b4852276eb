#pragma once
// A search volume edited in the scene and embedded in the component that uses
// it: a box or sphere placed relative to a transform, the layers searched and
// an optional line-of-sight test against obstacle layers. The 32-entry result
// buffer lives here so that searches allocate nothing.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/Transform.h"
#include "sandbox/attack/overlap/OverlapType.h"

namespace sandbox {

class OverlapSettings;
} // namespace sandbox

namespace engine {
template <> struct JsonCodec<sandbox::OverlapSettings> {
    static void Read(const nlohmann::json& json, sandbox::OverlapSettings& value,
                     ReadContext& context);
    static nlohmann::json Write(const sandbox::OverlapSettings& value, WriteContext& context);
};
} // namespace engine

namespace sandbox {

// What the editor would draw for a search volume, in the overlap point's local space.
struct OverlapGizmo {
    engine::Matrix4x4 localToWorld;
    sandbox::OverlapType type = sandbox::OverlapType::Box;
    engine::Vector3 center; // local space
    engine::Vector3 size;   // full box size (Box)
    float radius = 0.0f;    // sphere radius (Sphere)
    engine::Color color;
};

class OverlapSettings {
public:
    static constexpr int kBufferSize = 32;

    int Size = 0; // colliders found by the last search
    // Result buffer of the last search; entries from Size on are empty.
    std::array<engine::Collider*, kBufferSize> OverlapResults{};

    std::uint32_t SearchMask() const { return _searchMask; }
    engine::Transform* OverlapPoint() const { return _overlapPoint.get(); }
    sandbox::OverlapType OverlapType() const { return _overlapType; }
    const engine::Vector3& Offset() const { return _positionOffset; }
    const engine::Vector3& BoxSize() const { return _boxSize; }
    float SphereRadius() const { return _sphereRadius; }
    bool ConsiderObstacles() const { return _considerObstacles; }
    std::uint32_t ObstaclesMask() const { return _obstaclesMask; }
    bool DrawGizmos() const { return _drawGizmos; }
    const engine::Color& GizmosColor() const { return _gizmosColor; }

    // Throws std::invalid_argument naming "newOverlapPoint" when it is null.
    void SetOverlapPoint(engine::Transform* newOverlapPoint);
    void SetOverlapType(sandbox::OverlapType overlapType) { _overlapType = overlapType; }
    void SetSearchMask(std::uint32_t newMask) { _searchMask = newMask; }
    void SetObstaclesMask(std::uint32_t newMask) { _obstaclesMask = newMask; }
    void SetOffset(const engine::Vector3& offset) { _positionOffset = offset; }
    void SetBoxSize(const engine::Vector3& size) { _boxSize = size; }
    // Throws std::out_of_range naming "radius" when it is negative.
    void SetSphereRadius(float radius);
    void EnableObstacleConsideration() { _considerObstacles = true; }
    void DisableObstacleConsideration() { _considerObstacles = false; }
    void SetGizmosActive(bool status) { _drawGizmos = status; }
    void AllowGizmos() { _drawGizmos = true; }
    void DisallowGizmos() { _drawGizmos = false; }
    void SetGizmosColor(const engine::Color& color) { _gizmosColor = color; }
    // The shape to draw, none while drawing is off or there is no overlap point;
    // throws std::out_of_range naming "_overlapType" for an unknown shape.
    std::optional<OverlapGizmo> TryDrawGizmos() const;

private:
    friend struct engine::JsonCodec<OverlapSettings>;

    std::uint32_t _searchMask = 0;
    engine::Ref<engine::Transform> _overlapPoint; // required for a search
    sandbox::OverlapType _overlapType = sandbox::OverlapType::Box;
    engine::Vector3 _boxSize{1.0f, 1.0f, 1.0f}; // world units, full size; not scaled
    float _sphereRadius = 0.5f;                 // world units
    engine::Vector3 _positionOffset;            // volume centre, _overlapPoint's local space
    bool _considerObstacles = false;
    std::uint32_t _obstaclesMask = 0;
    bool _drawGizmos = true;
    engine::Color _gizmosColor{0.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace sandbox
