/*
 * Registers a list of named vectors and looks one up by name, scanning from the front and throwing
 * when nothing matches.
 */
#include "toolkit/object/ComponentExampleConfiguration.h"

#include <stdexcept>

namespace toolkit {

const engine::TypeInfo& ComponentExampleConfiguration::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ComponentExampleConfiguration, ComponentBaseConfiguration>(
            "ComponentExampleConfiguration",
            [](engine::TypeBuilder<ComponentExampleConfiguration>& t) {
                t.Field("Configurations", &ComponentExampleConfiguration::Configurations);
            });
    return type;
}

engine::Vector3 ComponentExampleConfiguration::Item(const std::string& key) const {
    for (const Entry& entry : Configurations) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    // An empty list ends here for every key, so callers must catch this or know that the mode
    // exists.
    throw std::out_of_range("key: no configuration named \"" + key + "\"");
}

} // namespace toolkit
