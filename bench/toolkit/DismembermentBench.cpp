// Cutting a 64,980-triangle skinned dummy three times (right forearm, left arm, left leg)
// while 40 rig characters simulate (one physics step per frame), against the same three cuts
// done synchronously on one thread.
//  - CutsDuringRagdolls: the three requests are queued at once and frames run back to back
//    until the cut manager has announced them all. Counters: cuts_wall_ms (from the requests
//    to the last announcement), longest_stall_ms and longest_stall_cpu_ms (the slowest frame
//    of the cuts minus the median frame without cuts, in wall and in main-thread CPU time),
//    frames, median_frame_ms.
//  - SynchronousCuts: the same selections and triangle splits inline, one after another.
// quiet_stall_ms and quiet_stall_cpu_ms: the same measure over frames without the work (the
// field's own jitter), to read the stalls against.
// Ratio to report: cuts_wall_ms / SynchronousCuts time, and longest_stall_ms against the
// 0.5 ms aim.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/common/FrameClock.h"
#include "bench/common/RigField.h"
#include "engine/render/HumanoidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/character/RagdollDismembermentVisual.h"

namespace {

using Clock = std::chrono::steady_clock;
using toolkit::BodyFragment;
using toolkit::BodyFragmentPtr;
using Visual = toolkit::RagdollDismembermentVisual;
constexpr int kCharacters = 40;
constexpr float kStep = 0.02f;
constexpr int kSegments = 19; // 180 x 19 x 19 = 64,980 triangles
const std::vector<std::string> kCuts = {"Forearm_R", "UpperArm_L", "UpperLeg_L"};

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A skinned humanoid dummy at rest with a fragment (its bone's box, a little larger) for every
// limb bone of the cuts and those inside them.
struct Dummy {
    engine::SceneObject* root = nullptr;
    Visual* visual = nullptr;
    engine::SkinnedMeshRenderer* renderer = nullptr;

    explicit Dummy(engine::Scene& scene) {
        root = &scene.CreateObject("Dummy");
        root->SetActive(false);
        std::vector<engine::Transform*> bones;
        for (const engine::HumanoidBone& bone : engine::HumanoidBones()) {
            engine::Transform* parent =
                bone.parent < 0 ? &root->transform() : bones[static_cast<std::size_t>(bone.parent)];
            engine::SceneObject& object = scene.CreateObject(bone.name, parent);
            object.transform().SetLocalPosition(bone.localPosition);
            bones.push_back(&object.transform());
        }
        renderer = &scene.CreateObject("Body", &root->transform())
                        .AddComponent<engine::SkinnedMeshRenderer>();
        renderer->AdoptMesh(engine::BuildHumanoidMesh(kSegments));
        for (engine::Transform* bone : bones) {
            renderer->bones.emplace_back(bone);
        }
        visual = &root->AddComponent<Visual>();
        for (std::size_t i = 1; i < bones.size(); ++i) {
            const engine::HumanoidBone& bone = engine::HumanoidBones()[i];
            auto fragment = std::make_shared<BodyFragment>();
            fragment->Name = bone.name;
            fragment->bone = bones[i];
            fragment->Position = bone.boxCenter;
            fragment->Size = bone.boxSize * 1.1f;
            visual->Fragments.push_back(std::move(fragment));
        }
        root->SetActive(true);
    }
};

struct Field {
    engine::World world;
    std::vector<engine::PuppetTestRig> rigs;

    Field() {
        toolkit::RegisterToolkitTypes();
        engine::Time::SetFixedDeltaTime(kStep);
        rigs = bench::BuildRigField(world, kCharacters);
        world.Step(25, kStep);
    }
};

void BM_CutsDuringRagdolls(benchmark::State& state) {
    Field field;
    bench::Stall stall{bench::MedianFrame(field.world, kStep), {}};
    const bench::FrameCost quiet = bench::QuietStall(field.world, kStep, stall.median);
    double wall = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Dummy dummy(field.world.scene());
        int announced = 0;
        dummy.visual->OnDismemberCompleted.AddListener(
            [&announced](const std::string&) { ++announced; });
        state.ResumeTiming();
        const auto start = Clock::now();
        const double cpu = bench::ThreadCpuMs();
        for (const std::string& name : kCuts) {
            dummy.visual->Dismember(name); // the first request copies the body mesh
        }
        stall.AddAlone({Ms(Clock::now() - start), bench::ThreadCpuMs() - cpu});
        int count = 0;
        while (announced < static_cast<int>(kCuts.size())) {
            stall.Add(bench::MeasureFrame(field.world, kStep));
            ++count;
        }
        wall += Ms(Clock::now() - start);
        frames += count;
        state.PauseTiming();
        engine::Destroy(*dummy.root);
        field.world.Frame(kStep);
        state.ResumeTiming();
    }
    state.counters["cuts_wall_ms"] = wall / static_cast<double>(state.iterations());
    state.counters["longest_stall_ms"] = stall.longest.wallMs;
    state.counters["longest_stall_cpu_ms"] = stall.longest.cpuMs;
    state.counters["quiet_stall_ms"] = quiet.wallMs;
    state.counters["quiet_stall_cpu_ms"] = quiet.cpuMs;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["median_frame_ms"] = stall.median.wallMs;
}

// The same selections and splits on this thread: the mask of the limb and the fragments inside
// it, then every sub-mesh's triangles filtered and written to the two meshes.
void CutInline(Dummy& dummy, const std::string& name) {
    const engine::Transform* bone = nullptr;
    for (const BodyFragmentPtr& fragment : dummy.visual->Fragments) {
        bone = fragment->Name == name ? fragment->bone.get() : bone;
    }
    int k = 0;
    for (const BodyFragmentPtr& fragment : dummy.visual->Fragments) {
        if (fragment->bone && fragment->bone->IsChildOf(*bone)) {
            dummy.visual->GetSelection(*dummy.renderer, *fragment,
                                       k++ == 0 ? Visual::SelectionMode::Replace
                                                : Visual::SelectionMode::Add);
        }
    }
    engine::Mesh& mesh = *dummy.renderer->sharedMesh;
    std::unique_ptr<engine::Mesh> separated = mesh.Copy();
    const std::vector<bool>& mask = dummy.visual->SelectionMask;
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const std::vector<std::uint32_t> triangles = mesh.GetTriangles(sub);
        std::vector<std::uint32_t> kept;
        std::vector<std::uint32_t> apart;
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            auto& target = mask[triangles[i]] && mask[triangles[i + 1]] && mask[triangles[i + 2]]
                               ? apart
                               : kept;
            target.insert(target.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        }
        mesh.SetTriangles(kept, sub);
        separated->SetTriangles(apart, sub);
    }
    benchmark::DoNotOptimize(separated.get());
}

void BM_SynchronousCuts(benchmark::State& state) {
    Field field;
    for (auto _ : state) {
        state.PauseTiming();
        Dummy dummy(field.world.scene());
        state.ResumeTiming();
        dummy.renderer->AdoptMesh(dummy.renderer->sharedMesh->Copy());
        for (const std::string& name : kCuts) {
            CutInline(dummy, name);
        }
        state.PauseTiming();
        engine::Destroy(*dummy.root);
        field.world.Frame(kStep);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CutsDuringRagdolls)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SynchronousCuts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
