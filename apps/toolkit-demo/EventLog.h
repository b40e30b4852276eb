#pragma once
// The last 500 scene-event invocations of toolkit components, for the dump's
// "events": frame, the owning object's path, the event member's name and
// the arguments. It watches every scene event of the process and keeps those
// that a toolkit component of the watched world holds as a member.

#include <string>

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
    // Every invocation of events named `member`, kept apart from the last 500 and never
    // dropped; from the next invocation on.
    static void KeepAll(const std::string& member);
    static nlohmann::json History(const std::string& member);
};

} // namespace toolkit_demo
