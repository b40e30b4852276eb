#pragma once
// The toolkit demo's state dump: frame and time, the main camera, and every
// scene object carrying a toolkit component with each such component's
// stored fields and readable properties as reflection sees them; the
// characters (avatars, ragdolls) and dismemberment (DismembermentDump.h).

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace toolkit_demo {

nlohmann::json DumpState(engine::World& world);

} // namespace toolkit_demo
