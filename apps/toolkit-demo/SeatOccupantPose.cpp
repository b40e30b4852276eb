/*
 * Resets the local pose of its object's first child each time the list of children changes.
 */
#include "apps/toolkit-demo/SeatOccupantPose.h"

#include "engine/scene/SceneObject.h"

namespace toolkit_demo {

const engine::TypeInfo& SeatOccupantPose::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<SeatOccupantPose, Behaviour>(
        "SeatOccupantPose", [](engine::TypeBuilder<SeatOccupantPose>&) {});
    return type;
}

void SeatOccupantPose::OnTransformChildrenChanged() {
    // The change may also be the last child leaving, and then there is nothing to place.
    if (transform().childCount() > 0) {
        engine::Transform& occupant = *transform().GetChild(0);
        occupant.SetLocalPosition({0, 0, 0});
        occupant.SetLocalRotation(engine::Quaternion::identity());
    }
}

} // namespace toolkit_demo
