/*
 * Awake hooks a manager into a step system of the current world, which from then on drives it
 * around the components' FixedUpdate: interpolators are reverted first, then physics is simulated
 * and the new poses are recorded. Update runs per frame instead and only blends between poses
 * already recorded. All three walks go over the one list that Register and Unregister maintain.
 */
#include "toolkit/object/ManagerSimulationPhysics.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/runtime/World.h"
#include "toolkit/object/RigidbodyInterpolationPhysics.h"

namespace toolkit {

namespace {

// Calls the live, enabled managers of a world at both ends of each fixed step.
class SimulationStepSystem : public engine::WorldSystem {
public:
    explicit SimulationStepSystem(engine::World&) {}

    void Add(ManagerSimulationPhysics& manager) { managers_.emplace_back(&manager); }

    void BeforeFixedUpdate(engine::World&) override {
        ForEachManager([](ManagerSimulationPhysics& m) { m.RevertInterpolators(); });
    }
    void FixedStep(engine::World&) override {
        ForEachManager([](ManagerSimulationPhysics& m) { m.StepAndRecord(); });
    }

private:
    template <typename F> void ForEachManager(F&& call) {
        // Destroyed managers are dropped here, which is why a manager never has to take itself off
        // the list.
        std::erase_if(managers_, [](const auto& manager) { return !manager; });
        // The walk uses a copy because a call may create a manager, whose Awake appends to
        // managers_ and could reallocate it mid-loop. The null check below covers a manager
        // destroyed by an earlier call of the same walk.
        const auto managers = managers_;
        for (const auto& manager : managers) {
            if (manager && manager->isActiveAndEnabled()) {
                call(*manager);
            }
        }
    }
    std::vector<engine::Ref<ManagerSimulationPhysics>> managers_;
};

template <typename F>
void ForEachInterpolator(const std::vector<engine::Ref<RigidbodyInterpolationPhysics>>& list,
                         F&& call) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (RigidbodyInterpolationPhysics* interpolator = list[i].get()) {
            call(*interpolator);
        }
    }
}

} // namespace

const engine::TypeInfo& ManagerSimulationPhysics::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ManagerSimulationPhysics, Behaviour>("ManagerSimulationPhysics");
    return type;
}

void ManagerSimulationPhysics::Register(RigidbodyInterpolationPhysics& interpolator) {
    Interpolators.emplace_back(&interpolator);
}

void ManagerSimulationPhysics::Unregister(const RigidbodyInterpolationPhysics& interpolator) {
    // Only the first match goes, so an interpolator registered twice keeps one entry.
    const auto found =
        std::find_if(Interpolators.begin(), Interpolators.end(),
                     [&](const auto& entry) { return entry.raw() == &interpolator; });
    if (found != Interpolators.end()) {
        Interpolators.erase(found);
    }
}

void ManagerSimulationPhysics::RevertInterpolators() {
    ForEachInterpolator(Interpolators, [](auto& i) { i.RevertTransform(); });
}

void ManagerSimulationPhysics::StepAndRecord() {
    engine::Physics::Simulate(engine::Time::fixedDeltaTime());
    ForEachInterpolator(Interpolators, [](auto& i) { i.UpdateTransform(); });
}

void ManagerSimulationPhysics::Awake() {
    Instance = engine::Ref<ManagerSimulationPhysics>(this);
    engine::Physics::SetAutoSimulation(false);
    engine::World::Current().GetOrAddSystem<SimulationStepSystem>().Add(*this);
}

void ManagerSimulationPhysics::Update() {
    // With a fixed step of 0.02, fixedTime 2.00 and time 2.015, this gives 0.015 / 0.02 = 0.75,
    // three quarters of the way to the newer pose.
    const float lerp =
        (engine::Time::time() - engine::Time::fixedTime()) / engine::Time::fixedDeltaTime();
    ForEachInterpolator(Interpolators, [lerp](auto& i) { i.Interpolate(lerp); });
}

} // namespace toolkit
