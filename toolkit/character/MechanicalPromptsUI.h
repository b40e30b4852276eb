#pragma once
// A text label listing the bindings of the layout's keyboard, mouse and gamepad controllers, one
// line per post-processor: "<input> =" and, for each matching device, its key, button or axis
// names joined by "/". It is rewritten when the layout switch above reports the gamepad
// ("Gamepad" devices) or the keyboard and mouse ("Keyboard", then "Mouse" devices).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Text.h"
#include "toolkit/character/InputPostprocessController.h"

namespace toolkit {

class MechanicalPromptsUI : public engine::Behaviour {
    ENGINE_COMPONENT(MechanicalPromptsUI, engine::Behaviour)
public:
    // Found at creation: every post-processor at or below the nearest layout switch above.
    const std::vector<engine::Ref<InputPostprocessController>>& postprocessors() const {
        return postprocessors_;
    }
    engine::Ref<engine::Text> label() const { return label_; }
    // What the label shows.
    std::string text() const;

    // Rewrites the label from the devices named in `filters`, in order, of each post-processor.
    void UpdatePrompts(const std::vector<std::string>& filters);

    void Awake() override;

private:
    // " <names>" for the device controller on `device`, or "" when it shows none.
    static std::string DeviceBindings(const engine::SceneObject& device);

    std::vector<engine::Ref<InputPostprocessController>> postprocessors_;
    engine::Ref<engine::Text> label_;
};

} // namespace toolkit
