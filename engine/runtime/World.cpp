/*
 * Advances one game world frame by frame: clocks first, then the fixed steps that are due,
 * updates, rendering and finally destructions, with the systems called between these stages in
 * ascending order(). The current world is a global pointer, set together with its input, screen
 * and assets, and the timing and scheduling code finds its world through it. The scheduler only
 * knows the clock values it is handed, so SyncSchedulerClock must run after a clock changes and
 * before sequences run.
 */
#include "engine/runtime/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace engine {

namespace {
World* currentWorld = nullptr;
// A fixed step is due when the accumulator is within this margin of it, so
// that 0.02 s frames run exactly one 0.02 s step each despite rounding.
constexpr double kStepTolerance = 1e-7;
} // namespace

// Worlds nest: the one current before is remembered and made current again on destruction.
World::World() : previousCurrent_(currentWorld) {
    MakeCurrent();
}

World::~World() {
    // Components unhook from the systems while the systems still exist.
    MakeCurrent();
    // Made current above so that code run by the teardown finds this world, not another.
    scene_.Clear();
    systems_.clear();
    if (currentWorld == this) {
        currentWorld = previousCurrent_;
        InputState::SetCurrent(currentWorld ? &currentWorld->input_ : nullptr);
        ScreenState::SetCurrent(currentWorld ? &currentWorld->screen_ : nullptr);
        AssetCache::SetCurrent(currentWorld ? &currentWorld->assets_ : nullptr);
    }
}

World& World::Current() {
    assert(currentWorld && "a world exists");
    // Still guards builds in which assert is compiled out.
    if (!currentWorld) {
        throw std::logic_error("no world is current");
    }
    return *currentWorld;
}

World* World::CurrentOrNull() {
    return currentWorld;
}

void World::MakeCurrent() {
    currentWorld = this;
    InputState::SetCurrent(&input_);
    ScreenState::SetCurrent(&screen_);
    AssetCache::SetCurrent(&assets_);
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    const int order = system->order();
    // Inserts before the first system of higher order, so equal orders keep the order in which
    // they were added.
    auto at = std::find_if(systems_.begin(), systems_.end(),
                           [&](const SystemEntry& entry) { return entry.system->order() > order; });
    systems_.insert(at, SystemEntry{type, std::move(system)});
}

template <typename F> void World::ForEachSystem(F&& call) {
    // Systems may be added while the frame runs; index so that is safe.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        call(*systems_[i].system);
    }
}

void World::Frame(float dt) {
    // Written negated so that NaN is refused too; infinity fails the upper bound.
    if (!(dt >= 0.0f) || dt > 1e6f) {
        throw std::invalid_argument("dt must be a finite number >= 0");
    }
    MakeCurrent();
    time_.unscaledDeltaTime = dt;
    // At scale 1 with the default maximum, a dt of 0.5 advances game time by about 0.333. The rest
    // is dropped, not caught up later, while the real clock gains the full 0.5.
    time_.deltaTime = std::min(dt * time_.timeScale, time_.maximumDeltaTime);
    if (time_.singleStep && time_.timeScale == 0.0f) {
        time_.deltaTime = std::min(time_.fixedDeltaTime, time_.maximumDeltaTime);
    }
    time_.singleStep = false;
    ++time_.frameCount;
    scaledClock_ += time_.deltaTime;
    realClock_ += dt;
    time_.time = static_cast<float>(scaledClock_);
    time_.unscaledTime = static_cast<float>(realClock_);
    time_.realtimeSinceStartup = realClock_;
    // Waits issued from here on must carry this frame's number, or they could end within the same
    // frame.
    SyncSchedulerClock();

    input_.BeginFrame(dt);
    ForEachSystem([&](WorldSystem& s) { s.BeginFrame(*this); });
    scene_.RunEarlyUpdate();
    RunFixedSteps();

    ForEachSystem([&](WorldSystem& s) { s.PointerEvents(*this); });
    scene_.RunUpdate();
    // After Update, so conditions being waited for see what this frame's Update changed.
    scheduler_.ResumeFrame();
    ForEachSystem([&](WorldSystem& s) { s.AfterUpdate(*this); });

    scene_.RunLateUpdate();
    ForEachSystem([&](WorldSystem& s) { s.AfterLateUpdate(*this); });

    ForEachSystem([&](WorldSystem& s) { s.Render(*this); });

    // Before ProcessDestructions, so that objects whose delay has just run out are passed to the
    // scene ahead of it.
    RunTimedDestructions();
    scene_.ProcessDestructions();
    scene_.DeliverHierarchyNotifications();
    ForEachSystem([&](WorldSystem& s) { s.EndFrame(*this); });
}

void World::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        Frame(dt);
    }
}

// With 0.005 s left over from a 0.02 s step the result is 0.25.
float World::fixedStepFraction() const {
    // The step tolerance can leave the accumulator a hair below zero.
    return static_cast<float>(std::clamp(fixedAccumulator_ / time_.fixedDeltaTime, 0.0, 1.0));
}

void World::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    // Read once, so a step length changed during FixedUpdate alters the loop only from the next
    // frame.
    const double step = time_.fixedDeltaTime;
    // A frame of 0.05 s with a 0.02 s step runs two steps and carries 0.01 s over. A short frame
    // may run none.
    while (fixedAccumulator_ + kStepTolerance >= step) {
        fixedAccumulator_ -= step;
        fixedClock_ += step;
        ++fixedStepCount_;
        time_.fixedTime = static_cast<float>(fixedClock_);
        time_.inFixedStep = true;
        SyncSchedulerClock();
        ForEachSystem([&](WorldSystem& s) { s.BeforeFixedUpdate(*this); });
        scene_.RunFixedUpdate();
        scheduler_.ResumeFixedStep();
        ForEachSystem([&](WorldSystem& s) { s.FixedStep(*this); });
        time_.inFixedStep = false;
    }
    // The last sync inside the loop left the scheduler on the fixed clock; this returns it to the
    // frame's scaled clock.
    SyncSchedulerClock();
}

void World::SyncSchedulerClock() {
    scheduler_.SetClock(time_.inFixedStep ? fixedClock_ : scaledClock_, realClock_,
                        time_.frameCount, fixedStepCount_);
}

void World::DestroyAfter(SceneObject& object, float seconds) {
    if (!(seconds >= 0.0f)) {
        throw std::invalid_argument("delay must be >= 0 seconds");
    }
    // The delay counts scaled time, so it stands still while the world is paused. The Ref lets an
    // object destroyed earlier be noticed and its entry dropped.
    timedDestructions_.push_back(
        TimedDestruction{Ref<SceneObject>(&object), scaledClock_ + seconds});
}

void World::RunTimedDestructions() {
    std::vector<TimedDestruction> waiting;
    for (TimedDestruction& entry : timedDestructions_) {
        SceneObject* object = entry.object.get();
        if (!object) {
            continue;
        }
        if (scaledClock_ + 1e-5 >= entry.at) {
            scene_.Destroy(*object);
        } else {
            waiting.push_back(std::move(entry));
        }
    }
    timedDestructions_.swap(waiting);
}

void Destroy(SceneObject& object) {
    object.scene().Destroy(object);
}
void Destroy(SceneObject& object, float delaySeconds) {
    // Goes through the current world, not the object's scene, because the pending list and its
    // clock belong to the world.
    World::Current().DestroyAfter(object, delaySeconds);
}
void Destroy(Component& component) {
    component.scene().Destroy(component);
}
void DestroyImmediate(SceneObject& object) {
    object.scene().DestroyImmediate(object);
}
void DestroyImmediate(Component& component) {
    component.scene().DestroyImmediate(component);
}

} // namespace engine
