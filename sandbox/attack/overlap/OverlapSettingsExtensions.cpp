/*
 * Decides whether something on the obstacle layers lies between the overlap point and one search
 * result, the visibility test behind the header's searches.
 */
#include "sandbox/attack/overlap/OverlapSettingsExtensions.h"

#include <cassert>

#include "engine/physics/Physics.h"

namespace sandbox {

bool OverlapSettingsExtensions::HasObstacleOnTheWay(const OverlapSettings& overlapSettings,
                                                    int id) {
    assert(id >= 0 && id < overlapSettings.Size && "id names a result of the last search");
    const engine::Collider& target = Result(overlapSettings, id);
    // The line starts at the point itself, without the Offset that shifts the search centre.
    return engine::Physics::Linecast(overlapSettings.OverlapPoint()->position(),
                                     target.transform().position(),
                                     overlapSettings.ObstaclesMask());
}

} // namespace sandbox
