#pragma once
// Severs a listed set of muscles at once (a unit being blown up).

#include <vector>

#include "engine/puppet/PuppetTypes.h"
#include "engine/runtime/Behaviour.h"
#include "sandbox/world/MuscleReference.h"

namespace sandbox {

class SkeletonDisconnector : public engine::Behaviour {
    ENGINE_COMPONENT(SkeletonDisconnector, engine::Behaviour)
public:
    engine::MuscleDisconnectMode disconnectMuscleMode = engine::MuscleDisconnectMode::Sever;
    std::vector<MuscleReference> _muscles;

    // Each listed muscle and those below it, in list order, without deactivating them.
    void DisconetAll();
};

} // namespace sandbox
