// Cost of the input and character pipeline per physics step: 100 avatars, each with a player
// rig whose layout holds two hubs (movement from W A S D, jump from Space) with their
// post-processors, and a character controller walking a capsule on a floor. The baseline does
// the same work inline in one component: the same keys read, the same clamping, ground ray and
// velocity, on the same bodies. Both frames carry one physics step.
// Ratio to report: Pipeline / Inline (aim: at most 1.2).

#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/character/CharacterBasicController.h"
#include "toolkit/character/InputPostprocessController.h"
#include "toolkit/character/MechanicalButtonController.h"
#include "toolkit/character/MechanicalDirection2DController.h"
#include "toolkit/character/PlayerCameraController.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

// Times world frames for the same crowd of capsule bodies driven in two ways, by the toolkit's
// components or by one hand-written behaviour. RunSteps is the common driver: it registers the
// toolkit types, lays the floor, calls the builder it was given, holds the keys down and runs a
// few untimed steps before measuring. Both builders get their bodies from AddCharacter, so a
// change there affects both sides equally. A change to the movement rules has to be made in
// InlinePipeline by hand to keep the comparison fair.
constexpr int kAvatars = 100;
constexpr float kStep = 0.02f;

// Places characters on a ten-wide grid two units apart: index 57 goes to x = 14, z = 10.
engine::SceneObject& AddCharacter(engine::World& world, int index) {
    auto& object = world.scene().CreateObject("Hero" + std::to_string(index));
    object.transform().SetPosition(
        {static_cast<float>(index % 10) * 2.0f, 0, static_cast<float>(index / 10) * 2.0f});
    auto& body = object.AddComponent<engine::Rigidbody>();
    // Keeps physics from tipping the capsule over, so its up axis stays vertical for the ground
    // ray.
    body.constraints = engine::kFreezeRotation;
    object.AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
    return object;
}

void AddFloor(engine::World& world) {
    auto& floor = world.scene().CreateObject("Floor");
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0, the height at
    // which the characters start.
    floor.transform().SetPosition({10, -0.5f, 10});
    floor.AddComponent<engine::BoxCollider>().size = {4000, 1, 4000}; // they walk for long
}

// The keys are pressed once and not released, so every step sees diagonal movement. Space stays
// up: the jump check is paid for, but no jump happens.
void HoldKeys(engine::World& world) {
    world.input().InjectKey(KeyCode::W, true);
    world.input().InjectKey(KeyCode::D, true);
}

template <typename T> T& AddHub(engine::SceneObject& layout, const std::string& inputName) {
    auto& hubObject = layout.scene().CreateObject(inputName, &layout.transform());
    // Inactive while the hub, its device and the input name are put together, so the object is
    // complete in these when it is activated. The caller fills in the device's key names
    // afterwards.
    hubObject.SetActive(false);
    auto& hub = hubObject.AddComponent<toolkit::InputHubController>();
    auto& device = hubObject.AddComponent<T>();
    hub.Keyboard = &device;
    hubObject.AddComponent<toolkit::InputPostprocessController>().AvatarInputName = inputName;
    hubObject.SetActive(true);
    return device;
}

void BuildPipeline(engine::World& world) {
    for (int i = 0; i < kAvatars; ++i) {
        engine::SceneObject& hero = AddCharacter(world, i);
        // Held inactive until the avatar has its input entries and its controller.
        hero.SetActive(false);
        auto& avatar = hero.AddComponent<toolkit::AvatarOverallInput>();
        // These keys are the same strings passed to AddHub below as input names; rename them in
        // both places.
        for (const auto& [key, type] : {std::pair{"Movement", toolkit::InputType::Direction},
                                        std::pair{"Jump", toolkit::InputType::Button}}) {
            toolkit::InputEntry entry;
            entry.key = key;
            entry.value->Type = type;
            avatar.Inputs.push_back(entry);
        }
        hero.AddComponent<toolkit::CharacterBasicController>();
        hero.SetActive(true);
        auto& rig = world.scene().CreateObject("Rig", &hero.transform());
        rig.AddComponent<toolkit::PlayerCameraController>();
        auto& layout = world.scene().CreateObject("Layout", &rig.transform());
        auto& move = AddHub<toolkit::MechanicalDirection2DController>(layout, "Movement");
        move.HorizontalNegativeName = "A";
        move.HorizontalPositiveName = "D";
        move.VerticalNegativeName = "S";
        move.VerticalPositiveName = "W";
        AddHub<toolkit::MechanicalButtonController>(layout, "Jump").Name = "Space";
    }
}

// The same work by hand over the same bodies.
class InlinePipeline : public engine::Behaviour {
    ENGINE_COMPONENT(InlinePipeline, engine::Behaviour)
public:
    // Not owned; the world's characters hold them, and the list is filled before the first step.
    std::vector<engine::Rigidbody*> bodies;

    void FixedUpdate() override {
        using engine::Input;
        // Gives 1, -1 or 0; opposite keys held together cancel out.
        const auto axis = [](KeyCode negative, KeyCode positive) {
            return (Input::GetKey(positive) ? 1.0f : 0.0f) -
                   (Input::GetKey(negative) ? 1.0f : 0.0f);
        };
        for (engine::Rigidbody* body : bodies) {
            // Read again for each body, although the result is the same, because every avatar in
            // the pipeline has its own devices. Moving this out of the loop would make the
            // baseline cheaper than the work it stands for.
            engine::Vector2 d(axis(KeyCode::A, KeyCode::D), axis(KeyCode::S, KeyCode::W));
            // Limits diagonals to unit length: W and D give (1, 1), squared length 2, which
            // becomes about (0.71, 0.71). The test also keeps a zero vector from being divided.
            if (d.sqrMagnitude() > 1.0f) {
                d = d / d.magnitude();
            }
            const engine::Transform& t = body->transform();
            // The ray starts 0.1 above the feet and is 0.2 long, so it still finds ground up to
            // 0.1 below them.
            const bool grounded =
                engine::Physics::Raycast(t.position() + t.up() * 0.1f, -t.up(), 0.2f);
            // The current vertical speed is carried over; writing 0 instead would cancel gravity's
            // effect at each step.
            float vertical = body->velocity().y;
            if (grounded && Input::GetKey(KeyCode::Space)) {
                vertical = 5.0f;
            }
            // Walking speed is 2 in total, about 1.41 along each axis on the held diagonal.
            body->SetVelocity({d.x * 2.0f, vertical, d.y * 2.0f});
        }
    }
};

const engine::TypeInfo& InlinePipeline::StaticType() {
    // The static makes the type definition run once, on the first call.
    static const engine::TypeInfo& type =
        engine::DefineComponent<InlinePipeline, engine::Behaviour>("BenchInlinePipeline");
    return type;
}

void BuildInline(engine::World& world) {
    auto& pipeline = world.scene().CreateObject("Pipeline").AddComponent<InlinePipeline>();
    for (int i = 0; i < kAvatars; ++i) {
        // AddCharacter has just added the Rigidbody, so the lookup finds one.
        pipeline.bodies.push_back(AddCharacter(world, i).GetComponent<engine::Rigidbody>());
    }
}

void RunSteps(benchmark::State& state, void (*build)(engine::World&)) {
    toolkit::RegisterToolkitTypes();
    // A fresh world for each call, so neither variant inherits bodies or positions from an earlier
    // run.
    engine::World world;
    AddFloor(world);
    build(world);
    HoldKeys(world);
    // Ten untimed steps, 0.2 s of simulation, keep first-step work and initial settling out of the
    // measurement.
    world.Step(10, kStep);
    for (auto _ : state) {
        world.Frame(kStep);
    }
}

void BM_Pipeline(benchmark::State& state) {
    RunSteps(state, BuildPipeline);
}
BENCHMARK(BM_Pipeline)->Unit(benchmark::kMicrosecond);

void BM_Inline(benchmark::State& state) {
    RunSteps(state, BuildInline);
}
BENCHMARK(BM_Inline)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
