/*
 * Reads a JSON script into a list of events, then plays it into the world's input as the run goes
 * on. Parse checks the form of each event up front, and Apply relies on those checks when it reads
 * values without testing them again. What depends on the live scene, such as cameras, registry
 * entries and widget rectangles, is looked up only when an event is applied. ApplyBefore has to be
 * called for each frame in turn, since it applies only events whose frame equals the one passed,
 * and it also lifts the fingers of earlier taps.
 */
#include "apps/sandbox/SandboxScript.h"

#include <set>
#include <thread>

#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneFileError.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/host/Host.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/SceneObjects.h"

namespace sandbox::app {

namespace {
// A name added here also needs a case in CheckValue, whose last line treats what is left as a
// world point, and a branch in Apply, which ignores names it does not know.
const std::set<std::string> kActions = {"touchDown", "touchMove", "touchUp", "mouseDown",
                                        "mouseUp",   "mouseMove", "wheel",   "key",
                                        "tapWidget", "tapWorld",  "dump",    "hostCallback"};
// Taps use fingers of their own so they never end a finger the script holds.
constexpr int kFirstTapFinger = 100;

// The contains test must come first: indexing a const JSON object with a missing key is undefined
// behaviour.
bool IsNumber(const nlohmann::json& value, const char* key) {
    return value.contains(key) && value[key].is_number();
}

bool IsWorldPoint(const nlohmann::json& value) {
    return value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
           value[2].is_number();
}

// The problem with an event's value, or empty when it is well formed.
std::string CheckValue(const std::string& action, const nlohmann::json& value) {
    if (action == "touchDown" || action == "touchMove") {
        const bool at = value.is_object() && IsNumber(value, "id") &&
                        ((IsNumber(value, "x") && IsNumber(value, "y")) ||
                         (value.contains("world") && IsWorldPoint(value["world"])));
        return at ? "" : "expects {\"id\", \"x\", \"y\"} or {\"id\", \"world\": [x, y, z]}";
    }
    if (action == "touchUp") {
        return value.is_object() && IsNumber(value, "id") ? "" : "expects {\"id\"}";
    }
    if (action == "mouseDown" || action == "mouseUp") {
        return value.is_object() && IsNumber(value, "button") && IsNumber(value, "x") &&
                       IsNumber(value, "y")
                   ? ""
                   : "expects {\"button\", \"x\", \"y\"}";
    }
    if (action == "mouseMove") {
        return value.is_object() && IsNumber(value, "x") && IsNumber(value, "y")
                   ? ""
                   : "expects {\"x\", \"y\"}";
    }
    if (action == "wheel") {
        return value.is_number() ? "" : "expects a number";
    }
    if (action == "key") {
        if (!value.is_string()) {
            return "expects a key name";
        }
        // Resolving the name now is what allows Apply to dereference KeyFromName's result
        // unchecked.
        return engine::KeyFromName(value.get<std::string>()) ? "" : "names no key";
    }
    if (action == "tapWidget" || action == "dump" || action == "hostCallback") {
        return value.is_string() && !value.get<std::string>().empty() ? "" : "expects a name";
    }
    // Only tapWorld gets this far, and its value is the bare array.
    return IsWorldPoint(value) ? "" : "expects [x, y, z]";
}

// Depth-first search that tests the root itself first, then each child's whole subtree in order.
// With duplicate names the first one met in that order is returned, and null means no match.
engine::SceneObject* FindDescendant(engine::Transform& root, const std::string& name) {
    if (root.sceneObject().name() == name) {
        return &root.sceneObject();
    }
    for (engine::Transform* child : root.children()) {
        if (engine::SceneObject* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The action is left out while it is still unknown, so an event without one reads "event 2 (frame
// 5)". The index counts from zero in file order.
std::string Describe(const SandboxScript::Event& event) {
    return "event " + std::to_string(event.index) + " (frame " + std::to_string(event.frame) +
           (event.action.empty() ? "" : ", " + event.action) + ")";
}
} // namespace

// Never returns, so the code after a failed check can use the checked value without an else
// branch.
void SandboxScript::Fail(const Event& event, const std::string& message) {
    throw ScriptError(Describe(event) + ": " + message);
}

// An event is an object holding "frame" and exactly one other key, the action. The first problem
// throws, so no partly read script reaches the caller.
SandboxScript SandboxScript::Parse(const nlohmann::json& document) {
    if (!document.is_object() || !document.contains("events") || !document["events"].is_array()) {
        throw ScriptError("a script is {\"events\": [...]}");
    }
    SandboxScript script;
    const nlohmann::json& events = document["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        Event event;
        // Set before any check, because Fail names the event by it.
        event.index = i;
        const nlohmann::json& json = events[i];
        // The tests run left to right: the type is known to be an integer before get<int>()
        // converts it, so 1.5 or "3" is reported here as a script problem.
        if (!json.is_object() || !json.contains("frame") || !json["frame"].is_number_integer() ||
            json["frame"].get<int>() < 0) {
            Fail(event, "expects an object with a \"frame\" number >= 0");
        }
        event.frame = json["frame"].get<int>();
        for (const auto& [key, value] : json.items()) {
            if (key == "frame") {
                continue;
            }
            if (!kActions.contains(key)) {
                Fail(event, "unknown action \"" + key + "\"");
            }
            if (!event.action.empty()) {
                Fail(event, "has more than one action");
            }
            // Stored before the value is checked so that the error message can name the action. A
            // second action key is caught by finding this already filled.
            event.action = key;
            event.value = value;
        }
        if (event.action.empty()) {
            Fail(event, "has no action");
        }
        if (const std::string problem = CheckValue(event.action, event.value); !problem.empty()) {
            Fail(event, event.action + " " + problem);
        }
        script.events_.push_back(std::move(event));
    }
    // A stable sort keeps events of the same frame in file order, which is the order ApplyBefore
    // applies them in. A touchDown written before a touchMove on one frame therefore stays first.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

SandboxScript SandboxScript::Load(const std::filesystem::path& file) {
    try {
        return Parse(engine::ReadJsonFile(file, file.string()));
    } catch (const engine::SceneFileError& error) {
        // File errors are rethrown as ScriptError, so callers handle one type for an unreadable
        // file and a malformed script. Errors thrown by Parse pass through unchanged.
        throw ScriptError(error.what());
    }
}

void SandboxScript::CheckWidgets(engine::World& world) const {
    for (const Event& event : events_) {
        if (event.action != "tapWidget") {
            continue;
        }
        const std::string name = event.value.get<std::string>();
        // A name with '@' refers to a registry entry that may not exist until the run has spawned
        // it, so WidgetCentre checks it when the tap is applied.
        if (name.find('@') == std::string::npos && !world.scene().Find(name)) {
            Fail(event, "no widget named \"" + name + "\"");
        }
    }
}

// Releases come before this frame's events. Tap numbers its fingers from the size of the pending
// list, so clearing the list makes finger 100 available again, and it must be up before a new tap
// presses it.
void SandboxScript::ApplyBefore(engine::World& world, int frame) {
    engine::InputState& input = world.input();
    for (int finger : pendingTapReleases_) {
        input.InjectTouchUp(finger);
    }
    pendingTapReleases_.clear();
    for (const Event& event : events_) {
        if (event.frame == frame) {
            Apply(world, event);
        }
    }
}

// Turns one event into input injections, or into a dump or host callback. It reads the value's
// keys unchecked, so the event must have passed CheckValue.
void SandboxScript::Apply(engine::World& world, const Event& event) {
    engine::InputState& input = world.input();
    const nlohmann::json& value = event.value;
    const std::string& action = event.action;
    if (action == "touchDown" || action == "touchMove") {
        const engine::Vector2 point = PointOf(world, event, value);
        const int id = value["id"].get<int>();
        action == "touchDown" ? input.InjectTouchDown(id, point) : input.InjectTouchMove(id, point);
    } else if (action == "touchUp") {
        input.InjectTouchUp(value["id"].get<int>());
    } else if (action == "mouseDown" || action == "mouseUp") {
        // The pointer is moved first so that the button changes at the event's position and not at
        // the previous one.
        input.InjectMousePosition(PointOf(world, event, value));
        input.InjectMouseButton(value["button"].get<int>(), action == "mouseDown");
    } else if (action == "mouseMove") {
        input.InjectMousePosition(PointOf(world, event, value));
    } else if (action == "wheel") {
        input.InjectMouseWheel(engine::Vector2(0.0f, value.get<float>()));
    } else if (action == "key") {
        const engine::KeyCode key = *engine::KeyFromName(value.get<std::string>());
        input.InjectKey(key, true);
        input.InjectKey(key, false); // held for one frame
    } else if (action == "tapWidget") {
        Tap(world, WidgetCentre(world, event));
    } else if (action == "tapWorld") {
        // Wraps the bare array as {"world": [x, y, z]}, the form PointOf converts through the
        // camera.
        Tap(world, PointOf(world, event, nlohmann::json{{"world", value}}));
    } else if (action == "dump" && dumpWriter_) {
        dumpWriter_(world, value.get<std::string>());
    } else if (action == "hostCallback") {
        FireHostCallback(event);
    }
}

void SandboxScript::FireHostCallback(const Event& event) {
    const auto host = std::dynamic_pointer_cast<engine::RecordingHost>(engine::Host::backend());
    if (!host) {
        Fail(event, "the host does not take callbacks (run with --host recording)");
    }
    // The host calls back on a thread of its own; joining keeps the run
    // deterministic: the report is in before the frame runs.
    bool fired = false;
    // The thread writes fired through a reference. It is read only after join(), which orders the
    // two accesses, and the failure is raised on the calling thread, where it can propagate to the
    // caller of ApplyBefore.
    std::thread hostThread([&] { fired = host->Fire(event.value.get<std::string>()); });
    hostThread.join();
    if (!fired) {
        Fail(event, "the host was handed no callback");
    }
}

// Gives the screen point an event means. A "world" key takes precedence and is projected with the
// main camera as it stands now, so the same world point can land elsewhere on a later frame. The
// projected depth is dropped.
engine::Vector2 SandboxScript::PointOf(engine::World&, const Event& event,
                                       const nlohmann::json& where) const {
    if (where.contains("world")) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            Fail(event, "a world position needs a main camera");
        }
        const auto& p = where["world"];
        const engine::Vector3 screen = camera->WorldToScreenPoint(
            engine::Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()));
        return engine::Vector2(screen.x, screen.y);
    }
    return engine::Vector2(where["x"].get<float>(), where["y"].get<float>());
}

// Resolves a tapWidget name to the middle of its current screen rectangle. A plain name is
// searched in the scene. "Freeze@4" is split at the first '@' into the name "Freeze" and the id 4,
// and only the hierarchy of registry entry 4 is searched, which tells apart spawned copies with
// the same widget names.
engine::Vector2 SandboxScript::WidgetCentre(engine::World& world, const Event& event) const {
    const std::string name = event.value.get<std::string>();
    const std::size_t at = name.find('@');
    engine::SceneObject* widget = nullptr;
    if (at == std::string::npos) {
        widget = world.scene().Find(name);
    } else {
        const std::string inner = name.substr(0, at);
        const std::string idText = name.substr(at + 1);
        auto* registry = world.scene().FindComponent<SceneObjects>();
        int id = -1;
        // stoi throws for text that is not a number and for one too large for int; both become a
        // script error naming the event.
        try {
            id = std::stoi(idText);
        } catch (const std::exception&) {
            Fail(event, "\"" + idText + "\" is not a registry id");
        }
        // The order matters: the registry must exist and the id be in range before the entry is
        // read. An entry can also be null.
        if (!registry || id < 0 || id >= static_cast<int>(registry->sceneObjects.size()) ||
            !registry->sceneObjects[static_cast<std::size_t>(id)]) {
            Fail(event, "no registered thing with id " + idText);
        }
        // The registered component need not sit on the top object, so the search starts from the
        // root of its hierarchy.
        engine::Transform& root =
            registry->sceneObjects[static_cast<std::size_t>(id)]->transform().root();
        widget = FindDescendant(root, inner);
    }
    if (!widget) {
        Fail(event, "no widget named \"" + name + "\"");
    }
    auto* rect = widget->GetComponent<engine::RectTransform>();
    if (!rect) {
        Fail(event, "\"" + name + "\" is not a widget");
    }
    // A tap on a hidden widget is reported instead of being sent to whatever else lies at that
    // point.
    if (!widget->activeInHierarchy()) {
        Fail(event, "the widget \"" + name + "\" is not active");
    }
    return rect->GetScreenRect().center();
}

// Presses now and leaves the release to the next ApplyBefore. Two taps on one frame get fingers
// 100 and 101, because the list grows by one after each press.
void SandboxScript::Tap(engine::World& world, engine::Vector2 point) {
    const int finger = kFirstTapFinger + static_cast<int>(pendingTapReleases_.size());
    world.input().InjectTouchDown(finger, point);
    pendingTapReleases_.push_back(finger);
}

} // namespace sandbox::app
