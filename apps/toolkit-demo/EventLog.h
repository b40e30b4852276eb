#pragma once
// The last 500 scene-event invocations of toolkit components, for the dump's
// "events": frame, the owning object's path, the event member's name and
// the arguments. It watches every scene event of the process and keeps those
// that a toolkit component of the watched world holds as a member.

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace toolkit_demo {

class EventLog {
public:
    // Starts watching `world`; one log per process.
    static void Watch(engine::World& world);
    static nlohmann::json Dump();
};

} // namespace toolkit_demo
