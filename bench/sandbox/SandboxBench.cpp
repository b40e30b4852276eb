// Headless frame cost of a crowded sandbox field: 15 characters (5 of each
// kind, alive, puppets driving) and 150 props, one 0.02 s physics step per
// frame, against Bullet stepping the very same bodies and joints directly
// (no game logic, puppet, transforms or notifications). Report the ratio
// SandboxFrame / RawBulletStep.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/common/SandboxField.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/ContactScope.h"

namespace {

using bench::kStep;

constexpr int kCharactersPerKind = 5;
constexpr int kProps = 150;

struct CrowdedField : bench::SandboxField {
    CrowdedField() {
        for (int kind = 0; kind < 3; ++kind) {
            for (int i = 0; i < kCharactersPerKind; ++i) {
                SpawnCharacter(kind,
                               static_cast<float>(kind * kCharactersPerKind + i) * 2.0f - 15.0f);
            }
        }
        for (int i = 0; i < kProps; ++i) {
            const float x = static_cast<float>(i % 50) * 1.2f - 30.0f;
            const float y = 3.0f + static_cast<float>(i / 50) * 1.5f;
            SpawnProp(bench::kPropTemplates[i % 6], {x, y, 3.0f});
        }
        world.Step(120, kStep); // let the crowd settle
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
    btDiscreteDynamicsWorld& bullet =
        engine::detail::Access::Bullet(*field.world.GetSystem<engine::PhysicsWorld>());
    // The engine's material callback, as in an engine step.
    const engine::detail::ContactScope contacts(*field.world.GetSystem<engine::PhysicsWorld>());
    for (auto _ : state) {
        bullet.stepSimulation(kStep, 0);
    }
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
