/*
 * Replays a JSON list of events, each bound to a frame, into a running world. Parse checks the
 * settings and the shape of every event up front, so a malformed script fails before any event is
 * applied. ApplyBefore is then called with each frame number; it lifts the fingers of earlier taps
 * and applies that frame's events through Apply, which tries pointer actions, then devices, then
 * dump and call, and last the app's own actions. The apply functions read the JSON without
 * checking it again, so they depend on the matching Expect function. Failures surface as
 * ScriptError naming the event.
 */
#include "apps/runner/Script.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "apps/runner/ScriptCall.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneFileError.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace runner {

namespace {
// Taps use fingers of their own so they never end a finger the script holds.
constexpr int kFirstTapFinger = 100;
constexpr int kScriptPad = 0;

// Coordinates and values: finite numbers within the range of a float.
bool IsFinite(const nlohmann::json& value) {
    return engine::detail::CheckedFloat<float>(value).has_value();
}

bool IsNumber(const nlohmann::json& value, const char* key) {
    // The is_object test comes first so that callers can pass any JSON value; a number or string
    // simply fails the check.
    return value.is_object() && value.contains(key) && IsFinite(value[key]);
}

// Frames, fingers and buttons: integers in [0, limit).
bool IsIndex(const nlohmann::json& value, int limit) {
    // An empty result means the value doesn't fit an int, so it is refused together with negative
    // ones. With a limit of 100, 0 and 99 pass and 100 fails.
    const std::optional<int> index = engine::detail::CheckedInteger<int>(value);
    return index && *index >= 0 && *index < limit;
}

bool IsIndex(const nlohmann::json& value, const char* key, int limit) {
    return value.is_object() && value.contains(key) && IsIndex(value[key], limit);
}

bool IsWorldPoint(const nlohmann::json& value) {
    return value.is_array() && value.size() == 3 && IsFinite(value[0]) && IsFinite(value[1]) &&
           IsFinite(value[2]);
}

std::string ExpectName(const nlohmann::json& value) {
    // Like all Expect functions, it returns "" for an accepted value and otherwise the end of a
    // sentence that Parse puts after the action name, as in "tapWidget expects a name".
    return value.is_string() && !value.get<std::string>().empty() ? "" : "expects a name";
}

std::string ExpectKey(const nlohmann::json& value) {
    if (!value.is_string()) {
        return "expects a key name";
    }
    return engine::KeyFromName(value.get<std::string>()) ? "" : "names no key";
}

std::string ExpectTouch(const nlohmann::json& value) {
    // Ids stop below kFirstTapFinger, which keeps 100 and up free for Tap. IsIndex also proves
    // that `value` is an object before the later contains call.
    const bool at = IsIndex(value, "id", kFirstTapFinger) &&
                    ((IsNumber(value, "x") && IsNumber(value, "y")) ||
                     (value.contains("world") && IsWorldPoint(value["world"])));
    return at ? ""
              : "expects {\"id\", \"x\", \"y\"} or {\"id\", \"world\": [x, y, z]} (a finger id "
                "in 0..99, finite coordinates)";
}

std::string ExpectGamepadAxis(const nlohmann::json& value) {
    const bool named = value.is_object() && value.contains("axis") && value["axis"].is_string() &&
                       engine::GamepadAxisFromName(value["axis"].get<std::string>());
    // The range test reads the number only after IsNumber has accepted it; both ends, -1 and 1,
    // are allowed.
    const bool inRange = IsNumber(value, "value") && std::abs(value["value"].get<float>()) <= 1.0f;
    return named && inRange ? "" : "expects {\"axis\": <axis name>, \"value\" in [-1, 1]}";
}

std::string ExpectGamepadButton(const nlohmann::json& value) {
    const bool named = value.is_object() && value.contains("button") &&
                       value["button"].is_string() &&
                       engine::GamepadButtonFromName(value["button"].get<std::string>());
    return named && value.contains("down") && value["down"].is_boolean()
               ? ""
               : "expects {\"button\": <button name>, \"down\": true|false}";
}

std::string ExpectFinger(const nlohmann::json& value) {
    return IsIndex(value, "id", kFirstTapFinger) ? "" : "expects {\"id\"} (a finger id in 0..99)";
}

std::string ExpectButtonAt(const nlohmann::json& value) {
    return IsIndex(value, "button", engine::InputState::kMouseButtonCount) &&
                   IsNumber(value, "x") && IsNumber(value, "y")
               ? ""
               : "expects {\"button\", \"x\", \"y\"} (a button in 0..6, finite coordinates)";
}

std::string ExpectPixel(const nlohmann::json& value) {
    return IsNumber(value, "x") && IsNumber(value, "y") ? "" : "expects finite {\"x\", \"y\"}";
}

std::string ExpectMotion(const nlohmann::json& value) {
    return IsNumber(value, "dx") && IsNumber(value, "dy") ? "" : "expects finite {\"dx\", \"dy\"}";
}

std::string ExpectNumber(const nlohmann::json& value) {
    return IsFinite(value) ? "" : "expects a finite number";
}

std::string ExpectBoolean(const nlohmann::json& value) {
    return value.is_boolean() ? "" : "expects true or false";
}

std::string ExpectWorldPoint(const nlohmann::json& value) {
    return IsWorldPoint(value) ? "" : "expects [x, y, z] (finite numbers)";
}

using Check = std::string (*)(const nlohmann::json&);

// The keys are also the list of built-in action names: Parse refuses a name found neither here nor
// among the extensions. A new built-in action needs an entry here and a branch in ApplyPointer,
// ApplyDevice or Apply; without the branch, Apply would look it up among the extensions and fail.
const std::map<std::string, Check>& GenericChecks() {
    static const std::map<std::string, Check> checks = {
        {"touchDown", ExpectTouch},
        {"touchMove", ExpectTouch},
        {"touchUp", ExpectFinger},
        {"mouseDown", ExpectButtonAt},
        {"mouseUp", ExpectButtonAt},
        {"mouseMove", ExpectPixel},
        {"mouseMotion", ExpectMotion},
        {"wheel", ExpectNumber},
        {"key", ExpectKey},
        {"keyDown", ExpectKey},
        {"keyUp", ExpectKey},
        {"gamepadConnect", ExpectBoolean},
        {"gamepadAxis", ExpectGamepadAxis},
        {"gamepadButton", ExpectGamepadButton},
        {"tapWidget", ExpectName},
        {"tapWorld", ExpectWorldPoint},
        {"dump", ExpectName},
        {"call", CheckCall},
    };
    return checks;
}

engine::Vector2 PointOf(const ScriptEvent& event, const nlohmann::json& where) {
    if (!where.contains("world")) {
        return engine::Vector2(where["x"].get<float>(), where["y"].get<float>());
    }
    // The projection is done when the event is applied, so the same world point can give different
    // pixels on different frames as the camera moves.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        event.Fail("a world position needs a main camera");
    }
    const auto& p = where["world"];
    const engine::Vector3 screen = camera->WorldToScreenPoint(
        engine::Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()));
    // A projection can divide by zero for some points, and an infinite or NaN pixel must not reach
    // the input state.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) {
        event.Fail("the world point has no finite screen point");
    }
    return engine::Vector2(screen.x, screen.y);
}

// Depth first, starting with the root itself: a match deep under the first child is returned
// before a match that is the second child. Gives null if no name matches.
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

// Where the rectangle's centre is drawn: a world-space canvas projects its
// centre through its camera (the middle of its screen bounds lies beside it
// once the canvas is turned or seen in perspective).
engine::Vector2 DrawnCentre(engine::RectTransform& rect) {
    const std::array<engine::Vector3, 4> corners = rect.GetWorldCorners();
    // Corners 0 and 2 are taken as opposite, so their mean is the centre: (0, 0) and (200, 100)
    // give (100, 50).
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Canvas* canvas = rect.GetComponentInParent<engine::Canvas>(true);
    // Without a canvas above the rectangle, its world x and y are used directly as the screen
    // point.
    return canvas ? canvas->WorldToScreenPoint(centre) : engine::Vector2(centre.x, centre.y);
}
} // namespace

// Gives for example "event 2 (frame 10, wheel)". The action is left out while it is still unknown,
// as when Parse fails on an event before reading it.
std::string ScriptEvent::Describe() const {
    return "event " + std::to_string(index) + " (frame " + std::to_string(frame) +
           (action.empty() ? "" : ", " + action) + ")";
}

void ScriptEvent::Fail(const std::string& message) const {
    // Always throws. Callers rely on that and go on to use the pointer they have just tested,
    // without a return after the call.
    throw ScriptError(Describe() + ": " + message);
}

namespace {
// The optional run settings beside the events; a malformed one fails the script.
ScriptSettings ReadSettings(const nlohmann::json& document) {
    ScriptSettings settings;
    // Each setting is tested only if its key is present, so an absent one keeps its default while
    // a present but unusable one ends the parse with a message naming the key.
    const auto fail = [](const char* key, const char* expected) {
        throw ScriptError(std::string("\"") + key + "\" expects " + expected);
    };
    if (document.contains("dt")) {
        settings.dt = engine::detail::CheckedFloat<float>(document["dt"]);
        // Zero is refused here, whereas "frames" below accepts 0.
        if (!settings.dt || *settings.dt <= 0.0f) {
            fail("dt", "a positive number of seconds");
        }
    }
    if (document.contains("seed")) {
        settings.seed = engine::detail::CheckedInteger<std::uint32_t>(document["seed"]);
        if (!settings.seed) {
            fail("seed", "an integer in 0..2^32 - 1");
        }
    }
    if (document.contains("frames")) {
        settings.frames = engine::detail::CheckedInteger<int>(document["frames"]);
        if (!settings.frames || *settings.frames < 0) {
            fail("frames", "an integer >= 0");
        }
    }
    if (document.contains("size")) {
        const nlohmann::json& size = document["size"];
        // Gives nullopt for both sides unless "size" is an array of exactly two, so size[i] is
        // never read from another shape. The test below stops at the first bad side, before it
        // dereferences either.
        const auto side = [&size](std::size_t i) {
            return size.is_array() && size.size() == 2
                       ? engine::detail::CheckedInteger<int>(size[i])
                       : std::nullopt;
        };
        if (!side(0) || !side(1) || *side(0) < 1 || *side(1) < 1) {
            fail("size", "[width, height] in pixels");
        }
        settings.size = std::pair(*side(0), *side(1));
    }
    if (document.contains("touchScreen")) {
        if (!document["touchScreen"].is_boolean()) {
            fail("touchScreen", "true or false");
        }
        settings.touchScreen = document["touchScreen"].get<bool>();
    }
    return settings;
}
} // namespace

Script Script::Parse(const nlohmann::json& document, ScriptExtensions extensions) {
    if (!document.is_object() || !document.contains("events") || !document["events"].is_array()) {
        throw ScriptError("a script is {\"events\": [...]}");
    }
    Script script;
    // Settings are read before the events, so a script with faults in both reports the setting.
    script.settings_ = ReadSettings(document);
    script.extensions_ = std::move(extensions);
    const nlohmann::json& events = document["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        ScriptEvent event;
        // The position in the file, kept through the sort below, so messages count events as the
        // author of the script wrote them, from 0.
        event.index = i;
        const nlohmann::json& json = events[i];
        if (!json.is_object() || !IsIndex(json, "frame", std::numeric_limits<int>::max())) {
            event.Fail(
                "expects an object with a \"frame\" number >= 0 (an integer below 2^31 - 1)");
        }
        event.frame = json["frame"].get<int>();
        // Apart from "frame", the object must hold exactly one key, the action. {"frame": 3,
        // "key": "A", "wheel": 1} fails at the second of the two; an event with only a frame fails
        // after the loop.
        for (const auto& [key, value] : json.items()) {
            if (key == "frame") {
                continue;
            }
            if (!GenericChecks().contains(key) && !script.extensions_.actions.contains(key)) {
                event.Fail("unknown action \"" + key + "\"");
            }
            if (!event.action.empty()) {
                event.Fail("has more than one action");
            }
            event.action = key;
            event.value = value;
        }
        if (event.action.empty()) {
            event.Fail("has no action");
        }
        // The built-in check wins if an extension uses the same name, which matches Apply, where
        // the built-in branches are tried first.
        const auto generic = GenericChecks().find(event.action);
        const std::string problem =
            generic != GenericChecks().end()
                ? generic->second(event.value)
                : script.extensions_.actions.at(event.action).check(event.value);
        if (!problem.empty()) {
            // A bad wheel value reads "event 2 (frame 10, wheel): wheel expects a finite number".
            event.Fail(event.action + " " + problem);
        }
        script.events_.push_back(std::move(event));
    }
    // Stable, so events of the same frame keep their order in the file; a keyDown listed before a
    // mouseDown on frame 5 is also applied first.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

Script Script::Load(const std::filesystem::path& file, ScriptExtensions extensions) {
    try {
        // Both kinds of failure leave as ScriptError, so a caller has one type to catch. Errors
        // from Parse know only the event, so the file name is put in front of them.
        return Parse(engine::ReadJsonFile(file, file.string()), std::move(extensions));
    } catch (const engine::SceneFileError& error) {
        throw ScriptError(error.what());
    } catch (const ScriptError& error) {
        throw ScriptError(file.string() + ": " + error.what());
    }
}

// Finds misspelt widget names before the run reaches their frame. It tests only that the object
// exists; whether it is an active widget is left to WidgetPoint. Names with "@" are skipped,
// because the objects they refer to are looked up by id when the tap is applied.
void Script::CheckWidgets(engine::World& world) const {
    for (const ScriptEvent& event : events_) {
        if (event.action != "tapWidget") {
            continue;
        }
        const std::string name = event.value.get<std::string>();
        if (name.find('@') == std::string::npos && !world.scene().Find(name)) {
            event.Fail("no widget named \"" + name + "\"");
        }
    }
}

void Script::ApplyBefore(engine::World& world, int frame) {
    // Runs before this frame's events: a tap made on frame 10 is lifted by the call for frame 11,
    // so the finger stays down for one frame. Clearing the list also lets Tap start again at
    // finger 100. A tap on the last frame applied is not lifted unless another call follows.
    for (int finger : pendingTapReleases_) {
        world.input().InjectTouchUp(finger);
    }
    pendingTapReleases_.clear();
    for (const ScriptEvent& event : events_) {
        // Only an exact match is applied, so an event whose frame is never passed in never runs.
        if (event.frame != frame) {
            continue;
        }
        // Whatever goes wrong while an event is applied is that event's failure.
        try {
            Apply(world, event);
        } catch (const ScriptError&) {
            // Passed on unchanged, since wrapping it through Fail would put the event's
            // description in front a second time.
            throw;
        } catch (const std::exception& error) {
            event.Fail(error.what());
        }
    }
}

void Script::Apply(engine::World& world, const ScriptEvent& event) {
    // Each helper returns true once it has handled the action, so the order decides who gets a
    // name first.
    if (ApplyPointer(world, event) || ApplyDevice(world, event)) {
        return;
    }
    if (event.action == "dump") {
        // With no writer set, a dump event does nothing and is not an error.
        if (dumpWriter_) {
            dumpWriter_(world, event.value.get<std::string>());
        }
    } else if (event.action == "call") {
        ApplyCall(world, event);
    } else {
        // The lookup can't miss for a parsed event, because Parse has refused names that are
        // neither built in nor in this map.
        extensions_.actions.at(event.action).apply(world, event);
    }
}

// Touches, taps and the mouse pointer; false for any other action.
bool Script::ApplyPointer(engine::World& world, const ScriptEvent& event) {
    engine::InputState& input = world.input();
    const std::string& action = event.action;
    const nlohmann::json& value = event.value;
    // Touch input is switched on before the first finger goes down and is not switched off again
    // here. The prefix test runs for every action, so an extension action named "tap..." or
    // "touch..." turns it on as well.
    const bool touches = action.starts_with("touch") || action.starts_with("tap");
    if (touches) {
        input.touchSupported = true;
    }
    if (action == "touchDown" || action == "touchMove") {
        const engine::Vector2 point = PointOf(event, value);
        const int id = value["id"].get<int>();
        action == "touchDown" ? input.InjectTouchDown(id, point) : input.InjectTouchMove(id, point);
    } else if (action == "touchUp") {
        input.InjectTouchUp(value["id"].get<int>());
    } else if (action == "tapWidget") {
        Tap(world, WidgetPoint(world, event));
    } else if (action == "tapWorld") {
        // tapWorld carries the bare [x, y, z], so it is wrapped as {"world": [x, y, z]}, the shape
        // PointOf reads.
        Tap(world, PointOf(event, nlohmann::json{{"world", value}}));
    } else if (action == "mouseDown" || action == "mouseUp") {
        // The pointer moves first, so the press or release happens at the event's own position and
        // not where the pointer was left.
        input.InjectMousePosition(PointOf(event, value));
        input.InjectMouseButton(value["button"].get<int>(), action == "mouseDown");
    } else if (action == "mouseMove") {
        input.InjectMousePosition(PointOf(event, value));
    } else if (action == "mouseMotion") {
        input.InjectMouseMotion(
            engine::Vector2(value["dx"].get<float>(), value["dy"].get<float>()));
    } else if (action == "wheel") {
        // The script gives a single number, used as vertical scroll; the horizontal part is always
        // 0.
        input.InjectMouseWheel(engine::Vector2(0.0f, value.get<float>()));
    } else {
        return false;
    }
    return true;
}

// Keys and the gamepad; false for any other action.
bool Script::ApplyDevice(engine::World& world, const ScriptEvent& event) {
    engine::InputState& input = world.input();
    const std::string& action = event.action;
    const nlohmann::json& value = event.value;
    if (action == "key" || action == "keyDown" || action == "keyUp") {
        // Dereferenced without a test because ExpectKey accepted the same name during Parse; the
        // gamepad names below rely on their checks in the same way.
        const engine::KeyCode key = *engine::KeyFromName(value.get<std::string>());
        input.InjectKey(key, action != "keyUp");
        if (action == "key") {
            input.InjectKey(key, false); // held for one frame
        }
    } else if (action == "gamepadConnect") {
        input.InjectGamepadConnected(kScriptPad, value.get<bool>());
    } else if (action == "gamepadAxis") {
        input.InjectGamepadAxis(kScriptPad,
                                *engine::GamepadAxisFromName(value["axis"].get<std::string>()),
                                value["value"].get<float>());
    } else if (action == "gamepadButton") {
        input.InjectGamepadButton(
            kScriptPad, *engine::GamepadButtonFromName(value["button"].get<std::string>()),
            value["down"].get<bool>());
    } else {
        return false;
    }
    return true;
}

// Resolves "Name" in the whole scene, or "Name@7" only below the root that the app's spawnedRoot
// returns for id 7. The second form tells apart spawned copies whose widgets share a name.
engine::Vector2 Script::WidgetPoint(engine::World& world, const ScriptEvent& event) const {
    const std::string name = event.value.get<std::string>();
    const std::size_t at = name.find('@');
    engine::SceneObject* widget = nullptr;
    if (at == std::string::npos) {
        widget = world.scene().Find(name);
    } else {
        const std::string idText = name.substr(at + 1);
        int id = -1;
        try {
            std::size_t used = 0;
            id = std::stoi(idText, &used);
            // std::stoi stops at the first character that isn't a digit, so "7x" would give 7;
            // comparing the count used, 1, with the length, 2, refuses it. Empty or too large text
            // throws and leaves id at -1, which the test below reports along with negative ids.
            if (used != idText.size()) {
                id = -1;
            }
        } catch (const std::exception&) {
        }
        if (id < 0) {
            event.Fail("\"" + idText + "\" is not an id");
        }
        engine::Transform* root =
            extensions_.spawnedRoot ? extensions_.spawnedRoot(world, id) : nullptr;
        if (!root) {
            event.Fail("no registered thing with id " + idText);
        }
        widget = FindDescendant(*root, name.substr(0, at));
    }
    if (!widget) {
        event.Fail("no widget named \"" + name + "\"");
    }
    auto* rect = widget->GetComponent<engine::RectTransform>();
    if (!rect) {
        event.Fail("\"" + name + "\" is not a widget");
    }
    // Tapping a hidden widget would send the touch to whatever lies at that point, so it fails the
    // event instead.
    if (!widget->activeInHierarchy()) {
        event.Fail("the widget \"" + name + "\" is not active");
    }
    return DrawnCentre(*rect);
}

void Script::Tap(engine::World& world, engine::Vector2 point) {
    // Each tap waiting for its release takes the next number: the first of a frame is finger 100,
    // the second 101. Two taps on one frame are therefore separate touches, and neither ends the
    // other.
    const int finger = kFirstTapFinger + static_cast<int>(pendingTapReleases_.size());
    world.input().InjectTouchDown(finger, point);
    pendingTapReleases_.push_back(finger);
}

} // namespace runner
