#pragma once
// The frame loop. One call of Frame(dt):
//  1. input is sampled (or injected events applied); systems' BeginFrame;
//     EarlyUpdate (game code whose answer to this frame's input must reach
//     this frame's fixed steps);
//  2. fixed steps while the accumulated scaled time allows, each: systems'
//     BeforeFixedUpdate, FixedUpdate,
//     sequences waiting for a fixed step, then the systems' FixedStep (physics
//     step and its notifications);
//  3. systems' PointerEvents; pending Start; Update; timed sequences resume;
//     systems' AfterUpdate (tweens, animators);
//  4. LateUpdate; systems' AfterLateUpdate (UI layout);
//  5. systems' Render;
//  6. deferred destructions, hierarchy notifications, systems' EndFrame.
// Driven with an exact dt the run is deterministic. The world most recently
// made current answers the static accessors (Time, Input, ...) and keeps the
// assets made or loaded (AssetCache::Current()).

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/AssetCache.h"
#include "engine/input/InputState.h"
#include "engine/input/ScreenState.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current(); // asserts that a world exists
    static World* CurrentOrNull();
    void MakeCurrent();

    Scene& scene() { return scene_; }
    AssetCache& assets() { return assets_; }
    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    ScreenState& screen() { return screen_; }
    Scheduler& scheduler() { return scheduler_; }

    // Runs one frame of `dt` real seconds.
    void Frame(float dt);
    // Runs `frames` frames of `dt` each (tests and headless runs).
    void Step(int frames, float dt);
    // How far the scaled time has run into the next fixed step, as a fraction
    // of fixedDeltaTime in [0, 1]: 0 just after a step (drawn-pose smoothing).
    float fixedStepFraction() const;

    template <typename T> T& GetOrAddSystem() {
        if (T* existing = GetSystem<T>()) {
            return *existing;
        }
        auto system = std::make_unique<T>(*this);
        T& added = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return added;
    }
    template <typename T> T* GetSystem() const {
        for (const auto& entry : systems_) {
            if (entry.type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.system.get());
            }
        }
        return nullptr;
    }

    // Destroy after `seconds` of scaled time (effects given a lifetime).
    void DestroyAfter(SceneObject& object, float seconds);

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    template <typename F> void ForEachSystem(F&& call);
    void RunFixedSteps();
    void RunTimedDestructions();
    void SyncSchedulerClock();

    AssetCache assets_; // first: outlives every object that refers to an asset
    TimeState time_;
    InputState input_;
    ScreenState screen_;
    Scene scene_;
    Scheduler scheduler_;
    std::vector<SystemEntry> systems_;
    struct TimedDestruction {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<TimedDestruction> timedDestructions_;
    // Clocks kept in double so long runs do not drift; TimeState mirrors them.
    double scaledClock_ = 0.0;
    double realClock_ = 0.0;
    double fixedClock_ = 0.0;
    double fixedAccumulator_ = 0.0;
    std::int64_t fixedStepCount_ = 0;
    World* previousCurrent_ = nullptr;
};

// Shorthands that act on the current world's scene.
void Destroy(SceneObject& object);
void Destroy(SceneObject& object, float delaySeconds);
void Destroy(Component& component);
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

} // namespace engine
