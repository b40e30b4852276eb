#include "engine/reflect/EnumMembers.h"
#pragma once

namespace engine {

// How AddForce and friends read their vector (m = mass, dt = fixed step):
// Force: dv = F*dt/m; Acceleration: dv = a*dt; Impulse: dv = J/m; VelocityChange: dv = v.
// Force and Acceleration act during the next step; the other two at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace engine

template <> struct engine::EnumMembers<engine::ForceMode> {
    static constexpr EnumMember<engine::ForceMode> list[] = {
        {"Force", engine::ForceMode::Force},
        {"Acceleration", engine::ForceMode::Acceleration},
        {"Impulse", engine::ForceMode::Impulse},
        {"VelocityChange", engine::ForceMode::VelocityChange}};
};
