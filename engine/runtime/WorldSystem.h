#pragma once
// A subsystem driven by the world at fixed points of the frame (physics, event
// system, tweens, animators, rendering). Systems are created on first use
// through World::GetOrAddSystem<T>() and run in order of `order()`, lowest first.

namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int order() const { return 0; }

    // After input is sampled, before the components' EarlyUpdate and the fixed steps.
    virtual void BeginFrame(World&) {}
    // Once per fixed step, before FixedUpdate: undo drawn-only poses before
    // anything reads the simulated ones.
    virtual void BeforeFixedUpdate(World&) {}
    // Once per fixed step, after FixedUpdate and the sequences waiting for it:
    // the physics step and its contact, trigger and joint-break notifications.
    virtual void FixedStep(World&) {}
    // Frame step 3, before Start and Update: pointer events to widgets and colliders.
    virtual void PointerEvents(World&) {}
    // After Update and the timed sequences: tweens advance, animators evaluate.
    virtual void AfterUpdate(World&) {}
    // After LateUpdate: UI layout.
    virtual void AfterLateUpdate(World&) {}
    // Drawing and the immediate-mode GUI pass.
    virtual void Render(World&) {}
    // After deferred destructions and hierarchy notifications.
    virtual void EndFrame(World&) {}
};

} // namespace engine
