// One grenade blast in a crowded field (15 characters of the three kinds,
// alive, and 100 props), with the grenade between the characters and the
// props. Each iteration builds a fresh field, untimed, since a blast changes
// it for good, and reports:
//  - BlastRatio: the grenade's blast (its sphere query, receiver collection
//    and Explosion calls) over Bullet testing the same sphere against the
//    same world and collecting the same shapes, nothing more (the median of
//    the blasts' ratios);
//  - StepRatio: the mean physics step of the frames after the blast, while
//    limbs come off and bodies fly, over the median step before it;
//  - FrameRatio: the same for whole frames, game logic included.
// The benchmark's own time is the blast's.

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/common/SandboxField.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Access.h"
#include "engine/runtime/WorldSystem.h"
#include "sandbox/weapons/Granate.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::kStep;

constexpr int kSettleFrames = 120;
constexpr int kFramesBefore = 11;
constexpr int kFramesAfter = 5;
constexpr int kBlasts = 12;
constexpr int kCharacters = 15;
constexpr int kProps = 100;
constexpr int kPropsPerRow = 50;
const char* const kGranateTemplate = "templates/weapons/granate.json";
// On the floor between the middle characters (x = -1 and 1) and the front
// row of props (z = 2.5), so its sphere holds characters of every kind.
const engine::Vector3 kGranatePosition(0.0f, 0.2f, 1.25f);

double Seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

template <typename Work> double TimeOf(Work&& work) {
    const auto start = Clock::now();
    work();
    return Seconds(Clock::now() - start);
}

// Times the physics world's fixed step: it starts just before that system's
// FixedStep and stops at the first hook after the frame's fixed steps. Every
// frame here is one fixed step long, so that is exactly one physics step.
class PhysicsStepClock : public engine::WorldSystem {
public:
    explicit PhysicsStepClock(engine::World& world)
        : order_(world.GetOrAddSystem<engine::PhysicsWorld>().order() - 1) {}

    int order() const override { return order_; }
    double lastStep() const { return lastStep_; } // seconds

    void BeginFrame(engine::World&) override { steps_ = 0; }
    void FixedStep(engine::World&) override {
        ++steps_;
        start_ = Clock::now();
    }
    void PointerEvents(engine::World&) override {
        assert(steps_ == 1 && "a timed frame runs exactly one fixed step");
        lastStep_ = Seconds(Clock::now() - start_);
    }

private:
    int order_;
    int steps_ = 0;
    Clock::time_point start_;
    double lastStep_ = 0.0;
};

struct CrowdedField : bench::SandboxField {
    PhysicsStepClock* clock = nullptr;
    sandbox::Granate* granate = nullptr;

    CrowdedField() {
        clock = &world.GetOrAddSystem<PhysicsStepClock>();
        SpawnCharacters();
        SpawnProps();
        world.Step(kSettleFrames, kStep);
        // Placed after the settling so nothing falls on it; its fuse (4 s)
        // outlasts the measured frames, so only Blast sets it off.
        granate = SpawnProp(kGranateTemplate, kGranatePosition).GetComponent<sandbox::Granate>();
    }

    // Kinds alternate along the line, so the blast reaches all three.
    void SpawnCharacters() {
        for (int i = 0; i < kCharacters; ++i) {
            SpawnCharacter(i % 3, static_cast<float>(i) * 2.0f - 15.0f);
        }
    }

    // Two rows either side of the characters, stacked two high as they fall.
    void SpawnProps() {
        for (int i = 0; i < kProps; ++i) {
            const int slot = i % kPropsPerRow;
            const float x = static_cast<float>(slot) * 1.2f - 30.0f;
            const float y = 3.0f + static_cast<float>(slot % 2) * 1.5f;
            const float z = i < kPropsPerRow ? 2.5f : -2.5f;
            SpawnProp(bench::kPropTemplates[i % 6], {x, y, z});
        }
    }

    // Runs one frame; returns its whole time, and the physics step's in `step`.
    double Frame(double& step) {
        const double frame = TimeOf([&] { world.Frame(kStep); });
        step = clock->lastStep();
        return frame;
    }
};

// Bullet's own sphere test, keeping each touched shape (object and compound
// child) once, as our query keeps each collider once.
struct RawOverlap : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> found;

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (point.getDistance() <= 0) {
            const bool queryFirst = w0->getCollisionObject() == query;
            found.emplace_back((queryFirst ? w1 : w0)->getCollisionObject(),
                               queryFirst ? index1 : index0);
        }
        return 0;
    }
};

std::size_t RawOverlapSphere(btCollisionWorld& world, const engine::Vector3& centre, float radius) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
    RawOverlap callback;
    callback.query = &probe;
    world.contactTest(&probe, callback);
    std::sort(callback.found.begin(), callback.found.end());
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()),
                         callback.found.end());
    return callback.found.size();
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Totals {
    double blast = 0, rawOverlap = 0;     // s
    double stepBefore = 0, stepAfter = 0; // s, median before and mean after, summed
    double frameBefore = 0, frameAfter = 0;
    double colliders = 0;
};

// The blast's code and the field's data are warm for both timings: a twin
// field (built and run alike, so identical) blasts first, untimed, then the
// field runs one more frame, and the raw test runs once untimed before it is
// timed.
void BM_GranateBlast(benchmark::State& state) {
    Totals totals;
    std::vector<double> ratios;
    for (auto _ : state) {
        CrowdedField field;
        CrowdedField twin;
        std::vector<double> steps, frames;
        for (int i = 0; i < kFramesBefore; ++i) {
            double step = 0;
            frames.push_back(field.Frame(step));
            steps.push_back(step);
            twin.Frame(step);
        }
        twin.granate->Blast();
        field.world.Frame(kStep); // the field's own data back in the caches
        const engine::Vector3 centre = field.granate->_rigidbody->position();
        const float radius = field.granate->radius;
        btDiscreteDynamicsWorld& bullet =
            engine::detail::Access::Bullet(*field.world.GetSystem<engine::PhysicsWorld>());
        const std::size_t ours = engine::Physics::OverlapSphere(centre, radius).size();
        const std::size_t raw = RawOverlapSphere(bullet, centre, radius);
        if (ours != raw) {
            state.SkipWithError(("our query found " + std::to_string(ours) + " colliders, Bullet " +
                                 std::to_string(raw))
                                    .c_str());
            return;
        }
        std::size_t found = 0;
        const double rawSeconds = TimeOf([&] { found = RawOverlapSphere(bullet, centre, radius); });
        benchmark::DoNotOptimize(found);
        const double blastSeconds = TimeOf([&] { field.granate->Blast(); });
        double stepsAfter = 0, framesAfter = 0;
        for (int i = 0; i < kFramesAfter; ++i) {
            double step = 0;
            framesAfter += field.Frame(step);
            stepsAfter += step;
        }
        state.SetIterationTime(blastSeconds);
        ratios.push_back(blastSeconds / rawSeconds);
        totals.blast += blastSeconds;
        totals.rawOverlap += rawSeconds;
        totals.stepBefore += Median(steps);
        totals.stepAfter += stepsAfter / kFramesAfter;
        totals.frameBefore += Median(frames);
        totals.frameAfter += framesAfter / kFramesAfter;
        totals.colliders += static_cast<double>(raw);
    }
    const double blasts = static_cast<double>(state.iterations());
    state.counters["BlastUs"] = totals.blast / blasts * 1e6;
    state.counters["RawOverlapUs"] = totals.rawOverlap / blasts * 1e6;
    state.counters["BlastRatio"] = Median(ratios);
    state.counters["StepBeforeMs"] = totals.stepBefore / blasts * 1e3;
    state.counters["StepAfterMs"] = totals.stepAfter / blasts * 1e3;
    state.counters["StepRatio"] = totals.stepAfter / totals.stepBefore;
    state.counters["FrameBeforeMs"] = totals.frameBefore / blasts * 1e3;
    state.counters["FrameAfterMs"] = totals.frameAfter / blasts * 1e3;
    state.counters["FrameRatio"] = totals.frameAfter / totals.frameBefore;
    state.counters["Colliders"] = totals.colliders / blasts;
}
BENCHMARK(BM_GranateBlast)->Iterations(kBlasts)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
