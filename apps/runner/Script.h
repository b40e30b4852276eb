#pragma once
// Scripted input for every app: {"events": [{"frame": 0, "<action>": ...}]}.
// Each event is applied before its (0-based) frame runs. The generic actions:
//   touchDown / touchMove  {"id", "x", "y"} in pixels from the bottom-left, or
//                          {"id", "world": [x, y, z]} seen by the main camera
//   touchUp                {"id"}
//   mouseDown / mouseUp    {"button", "x", "y"};  mouseMove {"x", "y"}
//   mouseMotion            {"dx", "dy"}: relative motion in pixels this frame
//   wheel                  notches
//   key                    a key name, pressed for one frame
//   keyDown / keyUp        a key name, held until released
//   gamepadConnect         true / false (pad 0)
//   gamepadAxis            {"axis": "leftx", "value": 0.8}, held until changed
//   gamepadButton          {"button": "a", "down": true}
//   tapWidget              a widget's object name, or "<name>@<id>" for a
//                          widget inside the app's spawned thing of that id:
//                          down where the widget is drawn, up the next frame
//   tapWorld               [x, y, z]: the same at a world position
//   dump                   a file name: write the state dump now
//   call                   a reflected method or member write (ScriptCall.h)
// Apps add actions of their own (ScriptExtensions). Touches make the run count
// as one on a touch screen. Problems name the event and throw ScriptError.
// Beside "events" a script may fix the run it was recorded in (a recorded
// session does): "dt" (seconds per frame), "seed" (of the global random
// stream), "frames", "size" ([width, height]) and "touchScreen" (true/false);
// the command line's own options win.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math/Vector2.h"

namespace engine {
class World;
class Transform;
} // namespace engine

namespace runner {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptEvent {
    int frame = 0;
    std::size_t index = 0;
    std::string action;
    nlohmann::json value;

    // "event 3 (frame 12, tapWidget)".
    std::string Describe() const;
    [[noreturn]] void Fail(const std::string& message) const;
};

struct ScriptSettings {
    std::optional<float> dt;
    std::optional<std::uint32_t> seed;
    std::optional<int> frames;
    std::optional<std::pair<int, int>> size;
    std::optional<bool> touchScreen;
};

struct ScriptAction {
    // The problem with the event's value, or "" when it is well formed.
    std::function<std::string(const nlohmann::json& value)> check;
    std::function<void(engine::World&, const ScriptEvent&)> apply;
};

struct ScriptExtensions {
    std::map<std::string, ScriptAction> actions;
    // The root of the spawned thing with this id, for "<widget>@<id>"; the
    // event fails when it returns null or the app gives no such function.
    std::function<engine::Transform*(engine::World&, int id)> spawnedRoot;
};

class Script {
public:
    static Script Parse(const nlohmann::json& document, ScriptExtensions extensions = {});
    static Script Load(const std::filesystem::path& file, ScriptExtensions extensions = {});

    // Fails before the run when a plain widget name is not in the scene.
    void CheckWidgets(engine::World& world) const;
    // Applies the events of `frame` (and the releases of earlier taps).
    void ApplyBefore(engine::World& world, int frame);

    using DumpWriter = std::function<void(engine::World&, const std::string& file)>;
    void SetDumpWriter(DumpWriter writer) { dumpWriter_ = std::move(writer); }
    const std::vector<ScriptEvent>& events() const { return events_; }
    const ScriptSettings& settings() const { return settings_; }

private:
    void Apply(engine::World& world, const ScriptEvent& event);
    bool ApplyPointer(engine::World& world, const ScriptEvent& event);
    bool ApplyDevice(engine::World& world, const ScriptEvent& event);
    engine::Vector2 WidgetPoint(engine::World& world, const ScriptEvent& event) const;
    void Tap(engine::World& world, engine::Vector2 point);

    std::vector<ScriptEvent> events_;
    ScriptSettings settings_;
    std::vector<int> pendingTapReleases_;
    DumpWriter dumpWriter_;
    ScriptExtensions extensions_;
};

} // namespace runner
