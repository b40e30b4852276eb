#pragma once
// Keeps at most one of its toggles on, and exactly one unless switching off
// is allowed. Toggles join the group they name while they are enabled.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
    ENGINE_COMPONENT(ToggleGroup, Component)
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The enabled toggles of the group that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    // Turns every toggle off (reporting it unless told not to).
    void SetAllTogglesOff(bool sendCallback = true);
    // `toggle` went on: every other toggle goes off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Turns the first toggle on when none is and one must be.
    void EnsureValidState();

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
