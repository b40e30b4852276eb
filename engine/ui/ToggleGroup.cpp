/*
 * Holds the list of joined toggles and switches the others off when one goes on. Toggles add and
 * remove themselves through Register and Unregister and call NotifyToggleOn when they go on; that
 * call leads back into Toggle::Set on each of the others. Joining order matters, since
 * EnsureValidState favours the first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

const TypeInfo& ToggleGroup::StaticType() {
    static const TypeInfo& type =
        DefineComponent<ToggleGroup, Component>("ToggleGroup", [](TypeBuilder<ToggleGroup>& t) {
            t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
        });
    return type;
}

// Returns a copy without dead references, so handlers that make toggles join or leave do not
// disturb a caller's loop.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& toggle : toggles_) {
        if (Toggle* t = toggle.get()) {
            live.push_back(t);
        }
    }
    return live;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = toggles();
    std::erase_if(on, [](const Toggle* t) { return !t->isOn(); });
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Otherwise Toggle::Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    for (Toggle* toggle : toggles()) {
        sendCallback ? toggle->SetIsOn(false) : toggle->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* other : toggles()) {
        if (other != &toggle) {
            sendCallback ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> all = toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
        all.front()->SetIsOn(true);
        NotifyToggleOn(*all.front());
    }
    // Read again after the step above. With A, B and C joined in that order and B and C on, B
    // stays on and C goes off.
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        NotifyToggleOn(*on.front());
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::Register(Toggle& toggle) {
    const Ref<Toggle> ref(&toggle);
    // Joining twice keeps a single entry in its original place.
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) {
        toggles_.push_back(ref);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    const Ref<Toggle> ref(&toggle);
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t == ref || !t; });
}

} // namespace engine
