#pragma once
// The smallest concrete configuration: mode name to 3-vector.

#include <string>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "toolkit/object/ComponentBaseConfiguration.h"

namespace toolkit {

class ComponentExampleConfiguration : public ComponentBaseConfiguration {
    ENGINE_COMPONENT(ComponentExampleConfiguration, ComponentBaseConfiguration)
public:
    using Entry = ConfigurationBase<engine::Vector3>;

    // The value of the first entry named `key`; a std::out_of_range naming
    // "key" when no entry has that name.
    engine::Vector3 Item(const std::string& key) const;

protected:
    std::vector<Entry> Configurations; // stored with the scene, hidden from the inspector
};

} // namespace toolkit
