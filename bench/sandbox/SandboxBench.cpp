// Headless frame cost of a crowded sandbox field: 15 characters (5 of each
// kind, alive, puppets driving) and 150 props, one 0.02 s physics step per
// frame, against Bullet stepping the very same bodies and joints directly
// (no game logic, puppet, transforms or notifications). Report the ratio
// SandboxFrame / RawBulletStep.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/Unit.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kCharactersPerKind = 5;
constexpr int kProps = 150;
const char* const kCharacterTemplates[] = {"templates/Pilkin.json", "templates/Apple.json",
                                           "templates/Corn.json"};
const char* const kPropTemplates[] = {"templates/props/crate.json", "templates/props/barrel.json",
                                      "templates/props/ball.json",  "templates/props/plank.json",
                                      "templates/props/brick.json", "templates/props/tyre.json"};

struct CrowdedField {
    engine::World world;
    sandbox::SceneObjects* registry = nullptr;

    CrowdedField() {
        sandbox::RegisterSandboxTypes();
        engine::Log::SetEcho(false);
        engine::Time::SetFixedDeltaTime(kStep);
        // The props' menus turn towards the main camera.
        auto& camera = world.scene().CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 3, -20});
        camera.AddComponent<engine::Camera>();
        auto& floor = world.scene().CreateObject("Floor");
        floor.SetTag("Background");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {200, 1, 20};
        auto& manager = world.scene().CreateObject("Manager");
        registry = &manager.AddComponent<sandbox::SceneObjects>();
        SpawnCharacters();
        SpawnProps();
        world.Step(120, kStep); // let the crowd settle
    }

    void SpawnCharacters() {
        for (int kind = 0; kind < 3; ++kind) {
            auto tmpl = engine::Template::Load(kCharacterTemplates[kind]);
            for (int i = 0; i < kCharactersPerKind; ++i) {
                const float x = static_cast<float>(kind * kCharactersPerKind + i) * 2.0f - 15.0f;
                auto& root =
                    engine::Instantiate(*tmpl, {x, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
                auto* unit = root.GetComponentInChildren<sandbox::Unit>(true);
                unit->Initialize(*registry, static_cast<sandbox::TypeRagdoll>(kind));
                registry->AddObject(*unit->GetObjectDestroyer());
            }
        }
    }

    void SpawnProps() {
        for (int i = 0; i < kProps; ++i) {
            auto tmpl = engine::Template::Load(kPropTemplates[i % 6]);
            const float x = static_cast<float>(i % 50) * 1.2f - 30.0f;
            const float y = 3.0f + static_cast<float>(i / 50) * 1.5f;
            auto& root = engine::Instantiate(*tmpl, {x, y, 3.0f}, engine::Quaternion::identity());
            registry->AddObject(*root.GetComponent<sandbox::ObjectDestroyer>());
            root.GetComponent<sandbox::ObjectController>()->Initialize(*registry);
        }
    }
};

void BM_SandboxFrame(benchmark::State& state) {
    CrowdedField field;
    for (auto _ : state) {
        field.world.Frame(kStep);
    }
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond);

void BM_RawBulletStep(benchmark::State& state) {
    CrowdedField field;
    btDiscreteDynamicsWorld& bullet = field.world.GetSystem<engine::PhysicsWorld>()->bullet();
    for (auto _ : state) {
        bullet.stepSimulation(kStep, 0);
    }
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
