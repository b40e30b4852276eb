#pragma once
// Value types of the joints. The drive and limit structs travel through
// reflection as a Vector3 of their three numbers, in declaration order.

#include <array>
#include <limits>

#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/reflect/Value.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };
enum class RotationDriveMode { XYAndZ, Slerp };
enum class JointProjectionMode { None, PositionAndRotation };

struct JointDrive {
    float positionSpring = 0.0f; // N·m/rad towards the target rotation
    float positionDamper = 0.0f; // N·m·s/rad against the relative angular velocity
    float maximumForce = std::numeric_limits<float>::max(); // N·m, cap of the drive torque
    friend bool operator==(const JointDrive&, const JointDrive&) = default;
};

struct SoftJointLimit {
    float limit = 0.0f;           // metres (linear) or degrees (angular)
    float bounciness = 0.0f;      // 0..1
    float contactDistance = 0.0f; // kept for scene files
    friend bool operator==(const SoftJointLimit&, const SoftJointLimit&) = default;
};

// One axis of a joint frame as the solver holds it: axes 0-2 move along x, y
// and z, axes 3-5 turn about them. A limited axis stays within [low, high]
// (metres or radians) and bounces off its ends by `bounce` (0..1).
struct JointAxisLimit {
    ConfigurableJointMotion motion = ConfigurableJointMotion::Free;
    float low = 0.0f;
    float high = 0.0f;
    float bounce = 0.0f;
};
using JointLimits = std::array<JointAxisLimit, 6>;

// A velocity motor about one angular axis of a joint frame, solved inside the
// joint (stiff yet stable): it turns this body against the connected one at
// targetVelocity with at most maxTorque; speed 0 holds the axis (friction).
struct JointMotor {
    bool enabled = false;
    float targetVelocity = 0.0f; // rad/s
    float maxTorque = 0.0f;      // N·m
    friend bool operator==(const JointMotor&, const JointMotor&) = default;
};

template <> Value MakeValue<JointDrive>(const JointDrive& value);
template <> JointDrive ValueAs<JointDrive>(const Value& value);
template <> Value MakeValue<SoftJointLimit>(const SoftJointLimit& value);
template <> SoftJointLimit ValueAs<SoftJointLimit>(const Value& value);

template <> struct JsonCodec<JointDrive> {
    static void Read(const nlohmann::json& json, JointDrive& value, ReadContext& context);
    static nlohmann::json Write(const JointDrive& value, WriteContext& context);
};
template <> struct JsonCodec<SoftJointLimit> {
    static void Read(const nlohmann::json& json, SoftJointLimit& value, ReadContext& context);
    static nlohmann::json Write(const SoftJointLimit& value, WriteContext& context);
};

} // namespace engine

template <> struct engine::EnumMembers<engine::ConfigurableJointMotion> {
    static constexpr EnumMember<engine::ConfigurableJointMotion> list[] = {
        {"Locked", engine::ConfigurableJointMotion::Locked},
        {"Limited", engine::ConfigurableJointMotion::Limited},
        {"Free", engine::ConfigurableJointMotion::Free}};
};

template <> struct engine::EnumMembers<engine::JointProjectionMode> {
    static constexpr EnumMember<engine::JointProjectionMode> list[] = {
        {"None", engine::JointProjectionMode::None},
        {"PositionAndRotation", engine::JointProjectionMode::PositionAndRotation}};
};

template <> struct engine::EnumMembers<engine::RotationDriveMode> {
    static constexpr EnumMember<engine::RotationDriveMode> list[] = {
        {"XYAndZ", engine::RotationDriveMode::XYAndZ}, {"Slerp", engine::RotationDriveMode::Slerp}};
};
