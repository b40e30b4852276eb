#pragma once
// The overlap tests behind every search of an OverlapSettings record: each
// fills its result buffer and Size.

#include "engine/core/math/Vector3.h"
#include "sandbox/attack/overlap/OverlapSettings.h"

namespace sandbox {

class OverlapShortCuts {
public:
    // Clears the buffer and overlaps the configured volume; returns Size. Throws
    // std::logic_error naming "OverlapPoint" when it is missing and
    // std::out_of_range naming "OverlapType" for an unknown shape.
    static int PerformOverlap(OverlapSettings& overlapSettings);
    // The box or sphere centred at `position` (world space); return the count written.
    static int OverlapBox(OverlapSettings& overlapSettings, const engine::Vector3& position);
    static int OverlapSphere(OverlapSettings& overlapSettings, const engine::Vector3& position);
};

} // namespace sandbox
