#pragma once
// Scripted input for sandbox runs: {"events": [{"frame": 0, "<action>": ...}]}.
// Each event is applied before its frame runs. Actions: touchDown/touchMove
// ({"id", "x", "y"} in pixels from the bottom-left, or {"id", "world": [x,y,z]}
// for the screen point of a world position seen by the main camera), touchUp
// ({"id"}), mouseDown/mouseUp ({"button", "x", "y"}), mouseMove ({"x", "y"}),
// wheel (a number), key (a key name, pressed for one frame), tapWidget (an
// object name, or "<name>@<registry id>" for a widget inside a spawned thing:
// down at the centre of its screen rectangle, up the next frame), tapWorld
// ([x, y, z]: the same at a world position's screen point), dump (a file
// name: write the state dump now) and hostCallback (a callback method name,
// e.g. "onAdClose": the recording host invokes it on the proxy it was handed
// last, from a thread of its own, before the frame runs).

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class World;
}

namespace sandbox::app {

// A script problem, naming the event ("event 3 (frame 12, tapWidget): ...").
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SandboxScript {
public:
    struct Event {
        int frame = 0;
        std::size_t index = 0;
        std::string action;
        nlohmann::json value;
    };

    // Parses and checks every event's form; throws ScriptError.
    static SandboxScript Parse(const nlohmann::json& document);
    static SandboxScript Load(const std::filesystem::path& file);

    // Fails before the run when a plain widget name is not in the scene.
    void CheckWidgets(engine::World& world) const;
    // Applies the events of `frame` (and the releases of earlier taps).
    void ApplyBefore(engine::World& world, int frame);

    using DumpWriter = std::function<void(engine::World&, const std::string& file)>;
    void SetDumpWriter(DumpWriter writer) { dumpWriter_ = std::move(writer); }
    const std::vector<Event>& events() const { return events_; }

private:
    void Apply(engine::World& world, const Event& event);
    engine::Vector2 PointOf(engine::World& world, const Event& event,
                            const nlohmann::json& where) const;
    engine::Vector2 WidgetCentre(engine::World& world, const Event& event) const;
    void Tap(engine::World& world, engine::Vector2 point);
    void FireHostCallback(const Event& event);
    [[noreturn]] static void Fail(const Event& event, const std::string& message);

    std::vector<Event> events_;
    std::vector<int> pendingTapReleases_;
    DumpWriter dumpWriter_;
};

} // namespace sandbox::app
