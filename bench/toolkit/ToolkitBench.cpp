// Headless frame cost of the toolkit's fixed-step simulation and ray sensors:
// 1,000 interpolated bodies on a manager that steps physics itself, and 200
// ray sensors each tracking a wall, in 0.01 s frames (a 0.02 s step every
// other frame), against the same work written inline here (a bare system
// that reverts, steps and records the same bodies, and one loop that lerps
// them and casts the same rays). Report the ratio ToolkitFrame / InlineFrame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/ManagerSimulationPhysics.h"
#include "toolkit/object/ObjectRaycastPhysics.h"
#include "toolkit/object/RigidbodyInterpolationPhysics.h"

namespace {

using engine::Vector3;

constexpr int kBodies = 1000;
constexpr int kSensors = 200;
constexpr float kFrame = 0.01f;

// The scene both variants share: a floor, resting spheres and sensor posts
// facing a wall.
struct Field {
    // Registration comes first because components are added below. The floor is 1 thick and
    // centred at y = -0.5, so its top lies at y = 0; the wall's near face lies at z = 60 - 0.5 =
    // 59.5.
    Field() {
        toolkit::RegisterToolkitTypes();
        auto& floor = world.scene().CreateObject("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>().size = Vector3(200, 1, 200);
        auto& wall = world.scene().CreateObject("Wall");
        wall.transform().SetPosition(Vector3(0, 2, 60));
        wall.AddComponent<engine::BoxCollider>().size = Vector3(200, 4, 1);
        for (int i = 0; i < kBodies; ++i) {
            auto& body = world.scene().CreateObject("Body");
            // A grid of 40 columns by 25 rows, 1.5 apart: body 41 is column 1, row 1, at x =
            // -28.5, z = -18.5.
            body.transform().SetPosition(Vector3(static_cast<float>(i % 40) * 1.5f - 30.0f, 0.5f,
                                                 static_cast<float>(i / 40) * 1.5f - 20.0f));
            body.AddComponent<engine::SphereCollider>();
            body.AddComponent<engine::Rigidbody>();
            bodies.push_back(&body);
        }
        for (int i = 0; i < kSensors; ++i) {
            auto& post = world.scene().CreateObject("Post");
            // Posts run from x = -50 to 49.5, within the wall's width. At z = 30 they stand 29.5
            // from its near face, inside the 50 range that Cast uses.
            post.transform().SetPosition(Vector3(static_cast<float>(i) * 0.5f - 50.0f, 2, 30));
            posts.push_back(&post);
        }
    }
    // Owns the scene objects; the two vectors below only borrow pointers to them.
    engine::World world;
    std::vector<engine::SceneObject*> bodies;
    std::vector<engine::SceneObject*> posts;
};

void BM_ToolkitFrame(benchmark::State& state) {
    Field field;
    field.world.scene().CreateObject("Manager").AddComponent<toolkit::ManagerSimulationPhysics>();
    for (engine::SceneObject* body : field.bodies) {
        body->AddComponent<toolkit::RigidbodyInterpolationPhysics>();
    }
    for (engine::SceneObject* post : field.posts) {
        post->AddComponent<toolkit::ObjectRaycastPhysics>();
    }
    // Runs one simulated second (100 frames of 0.01 s) untimed, so the measured frames start from
    // a scene already in motion through its hooks.
    field.world.Step(100, kFrame);
    for (auto _ : state) {
        field.world.Frame(kFrame);
    }
}
BENCHMARK(BM_ToolkitFrame)->Unit(benchmark::kMillisecond);

// The same work without the toolkit: poses and hits kept in plain arrays.
struct InlineWork {
    // The simulated local positions after the last two fixed steps. Between steps the transform
    // itself shows a blend of them, so `current` is the real state.
    struct Pose {
        engine::Transform* transform;
        Vector3 previous;
        Vector3 current;
    };
    std::vector<Pose> poses;
    std::vector<engine::Transform*> posts;
    // Slot i belongs to posts[i]. Cast writes by index, so this must be sized to match the posts
    // beforehand.
    std::vector<engine::Collider*> tracked;

    // Undoes the blend that Interpolate left in the transforms. Without it the next step would
    // start from a position between two steps and the bodies would lose part of their motion.
    void Revert() {
        for (Pose& pose : poses) {
            pose.transform->SetLocalPosition(pose.current);
        }
    }
    void StepAndRecord() {
        engine::Physics::Simulate(engine::Time::fixedDeltaTime());
        for (Pose& pose : poses) {
            // The shift must come before the new reading, or both ends would be equal and nothing
            // would be interpolated.
            pose.previous = pose.current;
            pose.current = pose.transform->localPosition();
        }
    }
    void Cast() {
        engine::RaycastHit hit;
        for (std::size_t i = 0; i < posts.size(); ++i) {
            const bool found = engine::Physics::Raycast(posts[i]->position(), posts[i]->forward(),
                                                        hit, 50.0f, engine::Physics::AllLayers);
            // `hit` is shared by all the rays, so a miss stores null and does not read what an
            // earlier ray may have left there.
            tracked[i] = found ? hit.collider : nullptr;
        }
    }
    // Blends by the share of a fixed step passed since the last one: 0.01 s after it, with a 0.02
    // s step, gives 0.5, halfway from previous to current. The clamp keeps poses from running past
    // `current`.
    void Interpolate() {
        const float lerp = std::clamp((engine::Time::time() - engine::Time::fixedTime()) /
                                          engine::Time::fixedDeltaTime(),
                                      0.0f, 1.0f);
        for (Pose& pose : poses) {
            pose.transform->SetLocalPosition(pose.previous + (pose.current - pose.previous) * lerp);
        }
    }
};

// Ties the inline work to the world's frame hooks. They use `work` unchecked, so it must be set
// before the world runs a frame.
class InlineSystem : public engine::WorldSystem {
public:
    explicit InlineSystem(engine::World&) {}
    void BeforeFixedUpdate(engine::World&) override { work->Revert(); }
    void FixedStep(engine::World&) override {
        // Casting before the step means the rays meet the bodies where the previous step left
        // them.
        work->Cast();
        work->StepAndRecord();
    }
    void AfterUpdate(engine::World&) override { work->Interpolate(); }
    InlineWork* work = nullptr;
};

void BM_InlineFrame(benchmark::State& state) {
    Field field;
    // StepAndRecord calls Simulate itself, so automatic stepping is turned off to keep one
    // simulation per fixed step.
    engine::Physics::SetAutoSimulation(false);
    InlineWork work;
    for (engine::SceneObject* body : field.bodies) {
        // Both ends start at the spawn position, so a blend made before the first step leaves the
        // body in place.
        const Vector3 at = body->transform().localPosition();
        work.poses.push_back({&body->transform(), at, at});
    }
    for (engine::SceneObject* post : field.posts) {
        work.posts.push_back(&post->transform());
    }
    work.tracked.assign(work.posts.size(), nullptr);
    field.world.GetOrAddSystem<InlineSystem>().work = &work;
    field.world.Step(100, kFrame);
    for (auto _ : state) {
        field.world.Frame(kFrame);
    }
}
BENCHMARK(BM_InlineFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
