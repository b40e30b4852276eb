#pragma once
// The toolkit demo's state dump: frame and time, the main camera, every scene
// object carrying a toolkit component (or a text label, or one of the demo's
// own behaviours) with each such component's stored fields and readable
// properties as reflection sees them, the meshes, and the character,
// interaction and dismemberment summaries.

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace toolkit_demo {

nlohmann::json DumpState(engine::World& world);

} // namespace toolkit_demo
