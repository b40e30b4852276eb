#pragma once
// Sends its object back to a start: its initial pose (taken when created),
// the last teleport pad it touched, or a pad of Teleports chosen at random,
// falling back to the initial pose when the chosen kind has none. Position and
// rotation are set together, an interpolator on the object is reset so the
// move shows at once, velocities are kept, and OnTeleport is raised.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "engine/scene/Transform.h"

namespace toolkit {

class ObjectTeleportableController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectTeleportableController, engine::Behaviour)
public:
    enum class TeleportMode { InitialPosition = 0, ActiveTeleport = 1, Random = 2 };

    TeleportMode Mode = TeleportMode::InitialPosition;
    std::vector<engine::Ref<engine::Transform>> Teleports; // pads for Random
    engine::SceneEvent<> OnTeleport;

    void Teleport();

    void Awake() override;
    // Remembers a touched pad (an object with ObjectTeleportController).
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Transform> activeTeleport; // the last pad touched; stored, never cleared
    engine::Vector3 InitialPosition;
    engine::Quaternion InitialRotation;
};

} // namespace toolkit

template <> struct engine::EnumMembers<toolkit::ObjectTeleportableController::TeleportMode> {
    static constexpr EnumMember<toolkit::ObjectTeleportableController::TeleportMode> list[] = {
        {"InitialPosition", toolkit::ObjectTeleportableController::TeleportMode::InitialPosition},
        {"ActiveTeleport", toolkit::ObjectTeleportableController::TeleportMode::ActiveTeleport},
        {"Random", toolkit::ObjectTeleportableController::TeleportMode::Random}};
};
