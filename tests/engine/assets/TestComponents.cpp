/*
 * Drives the scene tests from inside the frame loop. LifecycleDirector counts its own Updates and
 * spawns, deactivates, wakes or destroys objects when the count matches a registered field, while
 * Linker offers fields and methods for scene files to fill and call. Each StaticType() builds its
 * type description on first use, and RegisterTestComponents() forces all of that in one call.
 */
#include "tests/engine/assets/TestComponents.h"

#include "engine/runtime/World.h"

namespace engine::testing {

const TypeInfo& LifecycleDirector::StaticType() {
    static const TypeInfo& type = DefineComponent<LifecycleDirector, Behaviour>(
        "LifecycleDirector", [](TypeBuilder<LifecycleDirector>& t) {
            t.Field("spawnAt", &LifecycleDirector::spawnAt)
                .Field("deactivateAt", &LifecycleDirector::deactivateAt)
                .Field("deactivateTarget", &LifecycleDirector::deactivateTarget)
                .Field("wakeAt", &LifecycleDirector::wakeAt)
                .Field("wakeTarget", &LifecycleDirector::wakeTarget)
                .Field("destroyAt", &LifecycleDirector::destroyAt)
                .Field("destroyTarget", &LifecycleDirector::destroyTarget);
        });
    // The counter `frame` is left out of the registered fields, since it is running state and not
    // a setting.
    return type;
}

namespace {
Sequence Ticker(HookProbe& probe) {
    for (;;) {
        probe.Record("tick");
        // The loop has no exit of its own: it records a tick, waits 0.02 s and repeats until the
        // sequence is ended from outside.
        co_await WaitSeconds{0.02f};
    }
}
} // namespace

void LifecycleDirector::Start() {
    // The root's probe runs a sequence that must end with its object.
    if (destroyTarget) {
        // The result is used unchecked, so an object set as destroyTarget must carry a HookProbe.
        auto* probe = destroyTarget->GetComponent<HookProbe>();
        probe->StartSequence(Ticker(*probe));
    }
}

void LifecycleDirector::Update() {
    // Counting comes before the comparisons, so the first Update is frame 1 and the default of -1
    // matches no frame. Steps sharing a frame run in the order below: spawn, deactivate, wake,
    // destroy.
    ++frame;
    if (frame == spawnAt) {
        auto& spawned = scene().CreateObject("Spawned");
        spawned.AddComponent<HookProbe>().recordFrames = true;
    }
    if (frame == deactivateAt && deactivateTarget) {
        deactivateTarget->SetActive(false);
    }
    if (frame == wakeAt && wakeTarget) {
        wakeTarget->SetActive(true);
    }
    if (frame == destroyAt && destroyTarget) {
        Destroy(*destroyTarget);
    }
}

const TypeInfo& Linker::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Linker, Behaviour>("Linker", [](TypeBuilder<Linker>& t) {
            t.Field("target", &Linker::target)
                .Field("peer", &Linker::peer)
                .Field("spawn", &Linker::spawn)
                .Field("speed", &Linker::speed)
                .Field("count", &Linker::count)
                .Field("mode", &Linker::mode)
                .Field("flag", &Linker::flag)
                .Field("text", &Linker::text)
                .Field("offset", &Linker::offset)
                .Field("tint", &Linker::tint)
                .Field("numbers", &Linker::numbers)
                .Field("others", &Linker::others)
                .Field("onPoke", &Linker::onPoke)
                .Field("onCount", &Linker::onCount)
                .Field("onNamed", &Linker::onNamed)
                .Method("Poke", &Linker::Poke)
                .Method("SetCount", &Linker::SetCount);
        });
    return type;
}

void RegisterTestComponents() {
    HookProbe::StaticType();
    LifecycleDirector::StaticType();
    Linker::StaticType();
}

} // namespace engine::testing
