#pragma once
// Shape of an overlap search volume.

#include <cstdint>

namespace sandbox {

enum class OverlapType : std::int32_t { Box = 0, Sphere = 1 };

} // namespace sandbox
