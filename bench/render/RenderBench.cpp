// The renderer's own overhead: a frame of 40 eleven-part characters and 300
// props at 1280 x 720 drawn through the scene walk (RenderSystem::Render)
// against the same draw calls replayed from a prepared queue. Both include the
// GPU work (glFinish), so the ratio is what the walk adds to a real frame.
// Runs offscreen (SDL_VIDEODRIVER=offscreen, Mesa's software rasteriser).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

// Builds one offscreen scene and times three ways of handling it: a full render, a replay of a
// queue filled beforehand, and the filling of that queue alone. The benchmarks share a single
// BenchScene, created on first use, so its setup and mesh uploads happen before any timed loop.
// PrepareQueue has to run before QueueFrame, which draws whatever the queue already holds. While
// the benchmarks run, the reporter keeps the medians, and main divides them at the end.
struct Part {
    const char* name;
    // Null for the root. A parent must stand earlier in the table, because the builder finds it
    // among the bones already created for the same character.
    const char* parent;
    Vector3 local;
    const char* mesh;
};
// Pelvis, spine, head, two arms and two legs of two parts each.
const Part kParts[] = {
    {"Pelvis", nullptr, {0, 1.0f, 0}, "cube"},
    {"Chest", "Pelvis", {0, 0.35f, 0}, "capsule"},
    {"Head", "Chest", {0, 0.45f, 0}, "sphere"},
    {"UpperArmL", "Chest", {-0.3f, 0.15f, 0}, "capsule"},
    {"LowerArmL", "UpperArmL", {-0.3f, 0, 0}, "capsule"},
    {"UpperArmR", "Chest", {0.3f, 0.15f, 0}, "capsule"},
    {"LowerArmR", "UpperArmR", {0.3f, 0, 0}, "capsule"},
    {"UpperLegL", "Pelvis", {-0.12f, -0.25f, 0}, "capsule"},
    {"LowerLegL", "UpperLegL", {0, -0.42f, 0}, "capsule"},
    {"UpperLegR", "Pelvis", {0.12f, -0.25f, 0}, "capsule"},
    {"LowerLegR", "UpperLegR", {0, -0.42f, 0}, "capsule"},
};

// Any name other than capsule or sphere falls through to the cube, so a misspelt mesh name in the
// table still yields a box.
Ref<Mesh> PartMesh(const char* name) {
    if (std::string_view(name) == "capsule") {
        return Mesh::CreateBuiltin("capsule", {{"radius", 0.08}, {"height", 0.4}});
    }
    if (std::string_view(name) == "sphere") {
        return Mesh::CreateBuiltin("sphere", {{"radius", 0.12}});
    }
    return Mesh::CreateBuiltin("cube", {{"size", {0.3, 0.2, 0.2}}});
}

class BenchScene {
public:
    BenchScene() : window_(Options()) {
        // The size is read back from the window, since a drawable can differ in pixels from the
        // size requested.
        world_.screen().width = window_.drawableWidth();
        world_.screen().height = window_.drawableHeight();
        auto& cameraObject = world_.scene().CreateObject("Camera");
        cameraObject.transform().SetPosition({0, 8, -22});
        cameraObject.transform().SetEulerAngles({20, 0, 0});
        camera_ = &cameraObject.AddComponent<Camera>();
        world_.scene().CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles(
            {50, 30, 0});
        std::vector<Ref<Material>> palette;
        for (int i = 0; i < 8; ++i) {
            // Red rises while green falls: step 0 gives (0.30, 0.80, 0.5) and step 7 gives (0.86,
            // 0.31, 0.5).
            const float step = static_cast<float>(i);
            palette.push_back(Material::Create());
            palette.back()->color = Color(0.3f + 0.08f * step, 0.8f - 0.07f * step, 0.5f);
        }
        for (int c = 0; c < 40; ++c) {
            std::map<std::string, Transform*> bones;
            // Ten columns two units apart and four rows three units apart: c = 23 stands at x = 3
            // * 2 - 9 = -3, z = 2 * 3 = 6.
            const Vector3 at(static_cast<float>(c % 10) * 2.0f - 9.0f, 0,
                             static_cast<float>(c / 10) * 3.0f);
            for (const Part& part : kParts) {
                // An unknown parent name would insert a null here, and the part would be placed as
                // a root instead of failing.
                Transform* parent = part.parent ? bones[part.parent] : nullptr;
                auto& object = world_.scene().CreateObject(part.name, parent);
                // Only the root carries the character's place in the crowd; adding it to the
                // children as well would shift them again at each level.
                object.transform().SetLocalPosition(parent ? part.local : at + part.local);
                object.AddComponent<MeshFilter>().sharedMesh = PartMesh(part.mesh);
                object.AddComponent<MeshRenderer>().SetSharedMaterial(
                    palette[static_cast<std::size_t>(c % 8)]);
                bones[part.name] = &object.transform();
            }
        }
        const char* props[] = {"cube", "cylinder", "sphere"};
        for (int p = 0; p < 300; ++p) {
            auto& object = world_.scene().CreateObject("Prop");
            // Ten rows of thirty, x from -15 to 14 and z from 12 to 25.5, beginning beyond the
            // last character row at z = 9.
            object.transform().SetPosition({static_cast<float>(p % 30) - 15.0f, 0.5f,
                                            12.0f + static_cast<float>(p / 30) * 1.5f});
            object.transform().SetEulerAngles({0, static_cast<float>(p * 37 % 360), 0});
            // Shape cycles by 3 and material by 8, which share no factor, so all 24 pairings
            // occur.
            object.AddComponent<MeshFilter>().sharedMesh = Mesh::CreateBuiltin(props[p % 3]);
            object.AddComponent<MeshRenderer>().SetSharedMaterial(
                palette[static_cast<std::size_t>(p % 8)]);
        }
        system_ = &world_.GetOrAddSystem<RenderSystem>();
        // Graphics must be attached before the first Render, which needs the device for its
        // uploads.
        system_->AttachGraphics();
        system_->Render(world_); // uploads every mesh once
        // Waits for the warm-up frame to complete, so its work does not spill into the first timed
        // one.
        system_->device()->Finish();
    }
    // Runs before any member is destroyed, so the render system lets go of its graphics while the
    // window and world still exist.
    ~BenchScene() { system_->DetachGraphics(); }

    void SceneFrame() {
        system_->Render(world_);
        system_->device()->Finish();
    }
    void PrepareQueue() { system_->CollectDraws(*camera_, queue_); }
    // Does not refresh the queue: changes made to the scene after PrepareQueue call for another
    // PrepareQueue.
    void QueueFrame() {
        system_->RenderQueueThrough(*camera_, queue_);
        system_->device()->Finish();
    }
    int drawCalls() const { return system_->drawCallsLastFrame(); }

private:
    static WindowOptions Options() {
        WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.offscreen = true;
        options.resizable = false;
        return options;
    }

    // Declared before the window, so it is constructed first and destroyed last. The pointers
    // below refer to objects inside it and are not owned here.
    World world_;
    SdlWindow window_;
    Camera* camera_ = nullptr;
    RenderSystem* system_ = nullptr;
    RenderQueue queue_;
};

// Built on the first call, which comes from a benchmark and therefore after main has set the video
// driver. It lives until the program exits.
BenchScene& Scene() {
    static BenchScene scene;
    return scene;
}

void BM_SceneWalkFrame(benchmark::State& state) {
    BenchScene& scene = Scene();
    for (auto _ : state) {
        scene.SceneFrame();
    }
    // Read after the loop, so it describes the last frame drawn; the scene does not change between
    // frames.
    state.counters["drawCalls"] = scene.drawCalls();
}
// The repetitions matter beyond steadier numbers: they produce the median aggregate that
// RatioReporter looks for.
BENCHMARK(BM_SceneWalkFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PreparedDrawCalls(benchmark::State& state) {
    BenchScene& scene = Scene();
    // Collected once outside the loop, so the timed part holds no scene walk.
    scene.PrepareQueue();
    for (auto _ : state) {
        scene.QueueFrame();
    }
}
BENCHMARK(BM_PreparedDrawCalls)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The walk alone (no GPU work): what the scene adds per camera and frame.
void BM_CollectDrawsOnly(benchmark::State& state) {
    BenchScene& scene = Scene();
    for (auto _ : state) {
        scene.PrepareQueue();
    }
}
// Not part of the ratio, so it needs no repetitions and can use a finer unit.
BENCHMARK(BM_CollectDrawsOnly)->Unit(benchmark::kMicrosecond);

// Remembers each benchmark's median real time per iteration to print the ratio
// (the software rasteriser's timing wanders; medians of repetitions hold still).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Prints through the base class first, then picks out the medians. Both compared benchmarks
    // report in milliseconds, so their times can be divided directly; giving one another unit
    // would distort the ratio.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already set in the environment, so a caller can choose another
    // driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command-line filter has no entry and reads as 0, in which case the
    // ratio is not printed. Medians of 6 ms and 5 ms would print 1.200.
    const double walk = reporter.times["BM_SceneWalkFrame"];
    const double prepared = reporter.times["BM_PreparedDrawCalls"];
    if (walk > 0 && prepared > 0) {
        std::printf(
            "renderer overhead ratio (scene walk / prepared draw calls): %.3f (aim <= 1.2)\n",
            walk / prepared);
    }
    benchmark::Shutdown();
    return 0;
}
