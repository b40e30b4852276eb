#pragma once
// The observable state of a sandbox run as one JSON object (the --dump-state
// contract): frame, time, screen, registry, limits, instantiaters, cards,
// camera, ads, widgets, drag (the held body), log, and the weapons' keys (WeaponsDump.h).

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace sandbox::app {

nlohmann::json DumpState(engine::World& world);

} // namespace sandbox::app
