// Splitting a 60,000-triangle skinned mesh while 40 rig characters simulate
// (one physics step per frame), against a plain single-threaded filter of the
// same triangles.
//  - SplitDuringRagdolls: frames run back to back until the split is done.
//    Counters: split_wall_ms (from the call to the result), longest_stall_ms
//    and longest_stall_cpu_ms (the slowest frame of the split minus the median frame without
//    one, in wall and in main-thread CPU time: the
//    main thread's share of the split in its worst frame), frames.
//  - PlainFilter: the per-triangle test alone, inline on one thread.
// quiet_stall_ms and quiet_stall_cpu_ms: the same measure over frames without the work (the
// field's own jitter), to read the stalls against.
// Ratio to report: split_wall_ms / PlainFilter time (the price of staying off
// the main thread), and longest_stall_ms against the 0.5 ms aim.

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/common/FrameClock.h"
#include "bench/common/RigField.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/object/MeshExtensions.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCharacters = 40;
constexpr float kStep = 0.02f;
constexpr int kGrid = 174; // quads per side: 2 x 174 x 174 = 60,552 triangles

class Splitter : public engine::Behaviour {
    ENGINE_COMPONENT(Splitter, engine::Behaviour)
};

const engine::TypeInfo& Splitter::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<Splitter, engine::Behaviour>("BenchSplitter");
    return type;
}

// A skinned grid: two bones, weights by side, the left half masked.
std::unique_ptr<engine::Mesh> SkinnedGrid(std::vector<bool>& mask) {
    auto mesh = std::make_unique<engine::Mesh>();
    const int side = kGrid + 1;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::BoneWeight> weights;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            vertices.emplace_back(static_cast<float>(x) * 0.01f, static_cast<float>(y) * 0.01f, 0);
            normals.emplace_back(0, 0, -1);
            uv.emplace_back(static_cast<float>(x) / kGrid, static_cast<float>(y) / kGrid);
            engine::BoneWeight weight;
            weight.boneIndex[0] = x < side / 2 ? 0 : 1;
            weights.push_back(weight);
            mask.push_back(x <= side / 2);
        }
    }
    std::vector<std::uint32_t> triangles;
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            const auto i = static_cast<std::uint32_t>(y * side + x);
            const auto up = i + static_cast<std::uint32_t>(side);
            triangles.insert(triangles.end(), {i, up, i + 1, i + 1, up, up + 1});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes({engine::Matrix4x4(), engine::Matrix4x4()});
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

struct Field {
    engine::World world;
    std::vector<engine::PuppetTestRig> rigs;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    Splitter* owner = nullptr;
    std::vector<bool> mask;

    Field() {
        engine::Time::SetFixedDeltaTime(kStep);
        rigs = bench::BuildRigField(world, kCharacters);
        auto& body = world.scene().CreateObject("Body");
        renderer = &body.AddComponent<engine::SkinnedMeshRenderer>();
        owner = &body.AddComponent<Splitter>();
        world.Step(25, kStep);
    }
};

engine::Sequence Split(engine::Ref<engine::Mesh> mesh, std::vector<bool> mask, bool& done) {
    auto separated = co_await toolkit::MeshExtensions::SimpleSplit(mesh, std::move(mask));
    benchmark::DoNotOptimize(separated.get());
    done = true;
}

void BM_SplitDuringRagdolls(benchmark::State& state) {
    Field field;
    bench::Stall stall{bench::MedianFrame(field.world, kStep), {}};
    const bench::FrameCost quiet = bench::QuietStall(field.world, kStep, stall.median);
    double wall = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        field.renderer->AdoptMesh(SkinnedGrid(field.mask));
        bool done = false;
        const auto start = Clock::now();
        const double cpu = bench::ThreadCpuMs();
        // The call itself runs the split's first main-thread part.
        field.owner->StartSequence(Split(field.renderer->sharedMesh, field.mask, done));
        stall.AddAlone({std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                        bench::ThreadCpuMs() - cpu});
        int count = 0;
        while (!done) {
            stall.Add(bench::MeasureFrame(field.world, kStep));
            ++count;
        }
        wall += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        frames += count;
        field.mask.clear();
    }
    state.counters["split_wall_ms"] = wall / static_cast<double>(state.iterations());
    state.counters["longest_stall_ms"] = stall.longest.wallMs;
    state.counters["longest_stall_cpu_ms"] = stall.longest.cpuMs;
    state.counters["quiet_stall_ms"] = quiet.wallMs;
    state.counters["quiet_stall_cpu_ms"] = quiet.cpuMs;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["median_frame_ms"] = stall.median.wallMs;
}

void BM_PlainFilter(benchmark::State& state) {
    std::vector<bool> mask;
    const auto mesh = SkinnedGrid(mask);
    const std::vector<std::uint32_t> triangles = mesh->GetTriangles(0);
    for (auto _ : state) {
        std::vector<std::uint32_t> remaining;
        std::vector<std::uint32_t> separated;
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            auto& target = mask[triangles[i]] && mask[triangles[i + 1]] && mask[triangles[i + 2]]
                               ? separated
                               : remaining;
            target.insert(target.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        }
        benchmark::DoNotOptimize(remaining.data());
        benchmark::DoNotOptimize(separated.data());
    }
}

} // namespace

BENCHMARK(BM_SplitDuringRagdolls)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlainFilter)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
