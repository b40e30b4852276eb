#pragma once
// A headless world with a registry and a limiter, and helpers to spawn
// registered things, as the creators do.

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/TypeRagdoll.h"

namespace sandbox::testing {

class SandboxWorldFixture : public ::testing::Test {
protected:
    SandboxWorldFixture() {
        RegisterSandboxTypes();
        auto& manager = world.scene().CreateObject("Manager");
        registry = &manager.AddComponent<SceneObjects>();
        manager.SetActive(false); // configure before the limiter is enabled
        limiter = &manager.AddComponent<ObjectsLimeter>();
        limiter->_configValues = {2, 1, 1};
        limiter->_currentValues = {0, 0, 0};
        manager.SetActive(true);
    }

    ObjectDestroyer& Spawn(const std::string& name) {
        auto& object = world.scene().CreateObject(name);
        auto& destroyer = object.AddComponent<ObjectDestroyer>();
        destroyer.Initialize(*registry);
        registry->AddObject(destroyer);
        return destroyer;
    }

    engine::World world;
    SceneObjects* registry = nullptr;
    ObjectsLimeter* limiter = nullptr;
};

} // namespace sandbox::testing
