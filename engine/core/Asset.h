#pragma once
// An object loaded from (or described by) the assets: templates, meshes,
// materials, textures. Lives for the process in its loader's cache. Fields
// that hold an asset write its description back to files.

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    // How files refer to this asset: {"asset": "templates/pilkin.json"} or a
    // built-in description such as {"mesh": "capsule", "radius": 0.5}.
    virtual nlohmann::json Describe() const = 0;
};

} // namespace engine
