/*
 * Checks the settings that have rules, builds the editor's drawing data and converts the settings
 * to and from JSON. Reading and writing use the same member names, so saved settings load back
 * into the same members. The last search's count and buffer are left out of the JSON, since they
 * are results and not settings.
 */
#include "sandbox/attack/overlap/OverlapSettings.h"

#include <stdexcept>
#include <string>

namespace sandbox {

void OverlapSettings::SetOverlapPoint(engine::Transform* newOverlapPoint) {
    // Rejected before the assignment, so a failed call keeps the previous point.
    if (newOverlapPoint == nullptr) {
        throw std::invalid_argument("newOverlapPoint must not be null");
    }
    _overlapPoint = newOverlapPoint;
}

void OverlapSettings::SetSphereRadius(float radius) {
    // Zero is allowed, and a rejected value leaves the old radius in place.
    if (radius < 0.0f) {
        throw std::out_of_range("radius must be >= 0, got " + std::to_string(radius));
    }
    _sphereRadius = radius;
}

std::optional<OverlapGizmo> OverlapSettings::TryDrawGizmos() const {
    // Checked before the drawing switch, so an unknown shape throws even while gizmos are off.
    if (_overlapType != sandbox::OverlapType::Box && _overlapType != sandbox::OverlapType::Sphere) {
        throw std::out_of_range("_overlapType must be Box or Sphere, got " +
                                std::to_string(static_cast<int>(_overlapType)));
    }
    if (!_drawGizmos || !_overlapPoint) {
        return std::nullopt;
    }
    // Aggregate initialisation goes by position, so these values must follow the member order of
    // OverlapGizmo. Size and radius are both filled, and the type tells which one applies.
    return OverlapGizmo{_overlapPoint->localToWorldMatrix(),
                        _overlapType,
                        _positionOffset,
                        _boxSize,
                        _sphereRadius,
                        _gizmosColor};
}

} // namespace sandbox

namespace engine {
namespace {

template <typename F>
void ReadMember(const nlohmann::json& json, const char* name, F& field, ReadContext& context) {
    // A missing member leaves the field alone: a lone _sphereRadius of 2 read into fresh settings
    // changes the radius from 0.5 to 2 and keeps the box at (1, 1, 1).
    if (const auto it = json.find(name); it != json.end()) {
        // Being a named variable, the scope stays open until the codec below returns; an unnamed
        // temporary would end at once.
        ReadContext::Scope scope(context, name);
        JsonCodec<F>::Read(*it, field, context);
    }
}

} // namespace

void JsonCodec<sandbox::OverlapSettings>::Read(const nlohmann::json& json,
                                               sandbox::OverlapSettings& value,
                                               ReadContext& context) {
    // Any other kind of JSON value, null included, is reported through the context and leaves the
    // settings as they were.
    if (!json.is_object()) {
        context.Error("expected an overlap settings object");
        return;
    }
    ReadMember(json, "_searchMask", value._searchMask, context);
    ReadMember(json, "_overlapPoint", value._overlapPoint, context);
    ReadMember(json, "_overlapType", value._overlapType, context);
    ReadMember(json, "_boxSize", value._boxSize, context);
    ReadMember(json, "_sphereRadius", value._sphereRadius, context);
    ReadMember(json, "_positionOffset", value._positionOffset, context);
    ReadMember(json, "_considerObstacles", value._considerObstacles, context);
    ReadMember(json, "_obstaclesMask", value._obstaclesMask, context);
    ReadMember(json, "_drawGizmos", value._drawGizmos, context);
    ReadMember(json, "_gizmosColor", value._gizmosColor, context);
}

nlohmann::json JsonCodec<sandbox::OverlapSettings>::Write(const sandbox::OverlapSettings& value,
                                                          WriteContext& context) {
    // A new setting needs an entry here and a ReadMember line with the same key, or its value is
    // lost between saving and loading.
    return {
        {"_searchMask", value._searchMask},
        {"_overlapPoint", JsonCodec<Ref<Transform>>::Write(value._overlapPoint, context)},
        {"_overlapType", JsonCodec<sandbox::OverlapType>::Write(value._overlapType, context)},
        {"_boxSize", JsonCodec<Vector3>::Write(value._boxSize, context)},
        {"_sphereRadius", WriteFloat(value._sphereRadius)},
        {"_positionOffset", JsonCodec<Vector3>::Write(value._positionOffset, context)},
        {"_considerObstacles", value._considerObstacles},
        {"_obstaclesMask", value._obstaclesMask},
        {"_drawGizmos", value._drawGizmos},
        {"_gizmosColor", JsonCodec<Color>::Write(value._gizmosColor, context)},
    };
}

} // namespace engine
