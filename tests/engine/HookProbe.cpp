/*
 * Counts update calls and appends hook names to one journal shared by all probes, so the order of
 * entries is the order of calls across objects.
 */
#include "tests/engine/HookProbe.h"

#include "engine/scene/SceneObject.h"

namespace engine::testing {

const TypeInfo& HookProbe::StaticType() {
    // The static reference makes the definition run once, on the first call.
    static const TypeInfo& type =
        DefineComponent<HookProbe, Behaviour>("HookProbe", [](TypeBuilder<HookProbe>& t) {
            t.Field("label", &HookProbe::label).Field("recordFrames", &HookProbe::recordFrames);
        });
    return type;
}

std::vector<std::string>& HookProbe::Journal() {
    // Entries outlive the probes and pile up until a caller clears them.
    static std::vector<std::string> journal;
    return journal;
}

void HookProbe::Update() {
    // Counting goes on even when recordFrames is off.
    ++updates;
    if (recordFrames) {
        Record("Update");
    }
}

void HookProbe::FixedUpdate() {
    ++fixedUpdates;
    if (recordFrames) {
        Record("FixedUpdate");
    }
}

void HookProbe::Record(const std::string& hook) {
    Journal().push_back((label.empty() ? sceneObject().name() : label) + "." + hook);
}

} // namespace engine::testing
