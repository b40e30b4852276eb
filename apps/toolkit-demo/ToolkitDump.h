#pragma once
// The toolkit demo's state dump: frame and time, the main camera, the texts on
// screen, every scene object carrying a toolkit component with each such
// component's stored fields and readable properties as reflection sees them,
// and the character and interaction summaries.

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace toolkit_demo {

nlohmann::json DumpState(engine::World& world);

} // namespace toolkit_demo
