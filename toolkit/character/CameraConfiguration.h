#pragma once
// One named camera setup: where the orbit centre is, how its frame is found and smoothed, the
// distance and its easing, auto-follow, view limits and field of view. Shared between the
// avatar's configuration set and the view camera that uses it.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/Transform.h"

namespace toolkit {

enum class UpAxisSource {
    GlobalUp = 0,
    NegativeConstantForce = 1,
    AvatarUp = 2,
    NegativePhysicsGravity = 3,
    OriginUp = 4
};
enum class ForwardAxisSource {
    GlobalForward = 0,
    TrackParentDelta = 1,
    AvatarForward = 2,
    AvatarParentForward = 3,
    OriginForward = 4
};
enum class AutofollowMode { None = 0, AvatarVelocity = 1, ZeroRotation = 2 };

struct CameraConfiguration {
    bool IsInSelectionCycle = false;
    engine::Ref<engine::Transform> Origin; // orbit centre; the avatar root when not set
    UpAxisSource OriginUpSource = UpAxisSource::GlobalUp;
    ForwardAxisSource OriginForwardSource = ForwardAxisSource::GlobalForward;
    float OriginSlerp = 1.0f; // fraction of the remaining turn per frame
    float Distance = 0.0f;    // units behind the origin
    float FocusDistance = 50.0f;
    float DistanceLerp = 0.0f; // fraction of an outward move per frame; inward moves are at once
    AutofollowMode Autofollow = AutofollowMode::None;
    float AutofollowLerp = 0.0f;
    float AutofollowTimeout = 3.0f;          // seconds without look input
    engine::Vector2 XLimit{-180.0f, 180.0f}; // yaw (min, max), degrees
    engine::Vector2 YLimit{-70.0f, 70.0f};   // pitch (min, max), degrees; positive looks down
    float FOV = 0.0f;                        // degrees
    float FOVLerp = 0.0f;
};

using CameraConfigurationPtr = std::shared_ptr<CameraConfiguration>;

} // namespace toolkit

namespace engine {
// An object of the members above (each optional, enumerations as integers); null for none.
template <> struct JsonCodec<toolkit::CameraConfigurationPtr> {
    static void Read(const nlohmann::json& json, toolkit::CameraConfigurationPtr& value,
                     ReadContext& context);
    static nlohmann::json Write(const toolkit::CameraConfigurationPtr& value,
                                WriteContext& context);
};
} // namespace engine

template <> struct engine::EnumMembers<toolkit::UpAxisSource> {
    static constexpr EnumMember<toolkit::UpAxisSource> list[] = {
        {"GlobalUp", toolkit::UpAxisSource::GlobalUp},
        {"NegativeConstantForce", toolkit::UpAxisSource::NegativeConstantForce},
        {"AvatarUp", toolkit::UpAxisSource::AvatarUp},
        {"NegativePhysicsGravity", toolkit::UpAxisSource::NegativePhysicsGravity},
        {"OriginUp", toolkit::UpAxisSource::OriginUp}};
};

template <> struct engine::EnumMembers<toolkit::ForwardAxisSource> {
    static constexpr EnumMember<toolkit::ForwardAxisSource> list[] = {
        {"GlobalForward", toolkit::ForwardAxisSource::GlobalForward},
        {"TrackParentDelta", toolkit::ForwardAxisSource::TrackParentDelta},
        {"AvatarForward", toolkit::ForwardAxisSource::AvatarForward},
        {"AvatarParentForward", toolkit::ForwardAxisSource::AvatarParentForward},
        {"OriginForward", toolkit::ForwardAxisSource::OriginForward}};
};

template <> struct engine::EnumMembers<toolkit::AutofollowMode> {
    static constexpr EnumMember<toolkit::AutofollowMode> list[] = {
        {"None", toolkit::AutofollowMode::None},
        {"AvatarVelocity", toolkit::AutofollowMode::AvatarVelocity},
        {"ZeroRotation", toolkit::AutofollowMode::ZeroRotation}};
};
