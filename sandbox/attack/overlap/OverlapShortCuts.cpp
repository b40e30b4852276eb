/*
 * Turns an OverlapSettings record into a physics query and leaves the hits in that same record.
 * PerformOverlap resets the results, works out the world centre and hands over to the box or
 * sphere query, whose count becomes Size.
 */
#include "sandbox/attack/overlap/OverlapShortCuts.h"

#include <stdexcept>
#include <string>

#include "engine/physics/Physics.h"

namespace sandbox {

int OverlapShortCuts::PerformOverlap(OverlapSettings& overlapSettings) {
    const engine::Transform* point = overlapSettings.OverlapPoint();
    if (point == nullptr) {
        throw std::logic_error("OverlapPoint is not set");
    }
    // Resetting before the shape is chosen means an unknown type leaves an empty result, while a
    // missing point throws earlier and keeps the previous one.
    overlapSettings.OverlapResults.fill(nullptr);
    overlapSettings.Size = 0;
    // The offset is in the point's local space, so it turns with the point.
    const engine::Vector3 center = point->TransformPoint(overlapSettings.Offset());
    switch (overlapSettings.OverlapType()) {
    case OverlapType::Box:
        overlapSettings.Size = OverlapBox(overlapSettings, center);
        break;
    case OverlapType::Sphere:
        overlapSettings.Size = OverlapSphere(overlapSettings, center);
        break;
    default:
        throw std::out_of_range("OverlapType must be Box or Sphere, got " +
                                std::to_string(static_cast<int>(overlapSettings.OverlapType())));
    }
    return overlapSettings.Size;
}

int OverlapShortCuts::OverlapBox(OverlapSettings& overlapSettings,
                                 const engine::Vector3& position) {
    const engine::Transform* point = overlapSettings.OverlapPoint();
    if (point == nullptr) {
        throw std::logic_error("OverlapPoint is not set");
    }
    // The query takes half extents: a BoxSize of (2, 4, 2) is passed as (1, 2, 1).
    return engine::Physics::OverlapBoxNonAlloc(position, overlapSettings.BoxSize() * 0.5f,
                                               overlapSettings.OverlapResults, point->rotation(),
                                               overlapSettings.SearchMask());
}

int OverlapShortCuts::OverlapSphere(OverlapSettings& overlapSettings,
                                    const engine::Vector3& position) {
    // A sphere has no orientation, so this path needs no overlap point.
    return engine::Physics::OverlapSphereNonAlloc(position, overlapSettings.SphereRadius(),
                                                  overlapSettings.OverlapResults,
                                                  overlapSettings.SearchMask());
}

} // namespace sandbox
