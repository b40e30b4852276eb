#pragma once
// Shape of an overlap search volume.

#include <cstdint>

#include "engine/reflect/EnumMembers.h"

namespace sandbox {

enum class OverlapType : std::int32_t { Box = 0, Sphere = 1 };

} // namespace sandbox

template <> struct engine::EnumMembers<sandbox::OverlapType> {
    static constexpr EnumMember<sandbox::OverlapType> list[] = {
        {"Box", sandbox::OverlapType::Box}, {"Sphere", sandbox::OverlapType::Sphere}};
};
