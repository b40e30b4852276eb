/*
 * Registers the switch event and both forms of the mode, and supplies default accessors that read
 * and write only the private mode_.
 */
#include "toolkit/object/ComponentBaseConfiguration.h"

namespace toolkit {

const engine::TypeInfo& ComponentBaseConfiguration::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ComponentBaseConfiguration, Behaviour>(
            "ComponentBaseConfiguration", [](engine::TypeBuilder<ComponentBaseConfiguration>& t) {
                // ActiveMode and activeMode are separate entries that differ in case: the first
                // binds the stored string, the second the virtual accessors, so calls through it
                // reach a derived override.
                t.Field("OnActiveModeSwitched", &ComponentBaseConfiguration::OnActiveModeSwitched)
                    .Field("ActiveMode", &ComponentBaseConfiguration::ActiveMode)
                    .Property("activeMode", &ComponentBaseConfiguration::activeMode,
                              &ComponentBaseConfiguration::SetactiveMode);
            });
    return type;
}

std::string ComponentBaseConfiguration::activeMode() const {
    return mode_;
}

void ComponentBaseConfiguration::SetactiveMode(std::string mode) {
    mode_ = std::move(mode);
}

} // namespace toolkit
