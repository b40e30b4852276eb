#pragma once
// A floor 60 m square and `count` rig characters on it, 2 m apart in rows of
// eight: the field the ragdoll and toolkit benches simulate.

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/puppet/PuppetTestRig.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace bench {

inline std::vector<engine::PuppetTestRig> BuildRigField(engine::World& world, int count) {
    auto& floor = world.scene().CreateObject("Floor");
    floor.transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>().size = engine::Vector3(60, 1, 60);
    std::vector<engine::PuppetTestRig> rigs;
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 at(2.0f * static_cast<float>(i % 8) - 7.0f, 0.0f,
                                 2.0f * static_cast<float>(i / 8) - 4.0f);
        rigs.push_back(engine::PuppetTestRig::Build(world.scene(), at));
    }
    return rigs;
}

} // namespace bench
