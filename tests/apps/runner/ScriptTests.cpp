/*
 * Checks that malformed scripts of timed events are refused with a message naming the fault, and
 * that well-formed ones act on a world. The ScriptParseTest cases are mainly about reading:
 * events, run settings and actions added by an app. The ScriptTest cases share a small scene with
 * one camera, and Play applies each frame's events before running that frame, so a test reads the
 * state that both steps leave.
 */
#include <gtest/gtest.h>

#include "apps/runner/Script.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace runner {
namespace {

using nlohmann::json;

// Wraps a bare event array in the object that Script::Parse reads, with no run settings beside it.
Script Parse(const json& events, ScriptExtensions extensions = {}) {
    return Script::Parse(json{{"events", events}}, std::move(extensions));
}

// An empty result means the script was accepted. No expected message is found in an empty string,
// so a bad script that parses fails its test.
std::string ParseError(const json& events) {
    try {
        Parse(events);
    } catch (const ScriptError& error) {
        return error.what();
    }
    return "";
}

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderTypes();
        engine::SceneObject& rig = world_.scene().CreateObject("Rig");
        engine::SceneObject& eye = world_.scene().CreateObject("Eye");
        // The parenting gives the camera the path "Rig/Eye" that the call events use. Rig itself
        // gets no Camera, and one of the bad calls relies on that.
        eye.transform().SetParent(&rig.transform(), false);
        camera_ = &eye.AddComponent<engine::Camera>();
    }

    // Plays the script's events of frames [0, frames) and runs those frames.
    void Play(Script& script, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            script.ApplyBefore(world_, frame);
            world_.Frame(1.0f / 60.0f);
        }
    }

    engine::World world_;
    // Points at a component inside world_ and is set by SetUp.
    engine::Camera* camera_ = nullptr;
};

TEST(ScriptParseTest, MalformedEventsAreNamed) {
    // Each row holds a one-event script and a piece of the message it must give. Several numbers
    // sit just past a type's range: 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits,
    // 18446744073709551615 is 2^64 - 1 and would turn into -1 if read as signed, and 1e39 is
    // finite as a double but beyond the largest float, about 3.4e38.
    const std::vector<std::pair<json, std::string>> cases = {
        {json::parse(R"([{"frame": 0, "jump": 1}])"), "event 0 (frame 0): unknown action \"jump\""},
        {json::parse(R"([{"frame": 2, "keyDown": "nokey"}])"), "keyDown names no key"},
        {json::parse(R"([{"frame": 0, "mouseMotion": {"dx": 1}}])"), "mouseMotion expects"},
        {json::parse(R"([{"frame": 0, "gamepadAxis": {"axis": "sideways", "value": 1}}])"),
         "gamepadAxis expects"},
        {json::parse(R"([{"frame": 0, "gamepadButton": {"button": "a"}}])"),
         "gamepadButton expects"},
        {json::parse(R"([{"frame": 0, "gamepadConnect": 1}])"), "gamepadConnect expects"},
        {json::parse(R"([{"frame": 0, "call": {"object": "A", "method": "NoDot"}}])"),
         "call expects"},
        {json::parse(R"([{"frame": 0, "call": {"object": "A", "set": "Camera.fov"}}])"),
         "call expects"},
        {json::parse(R"([{"frame": -1, "key": "a"}])"), "\"frame\" number >= 0"},
        {json::parse(R"([{"frame": 4294967297, "key": "a"}])"), "\"frame\" number >= 0"},
        {json::parse(R"([{"frame": 1.5, "key": "a"}])"), "\"frame\" number >= 0"},
        {json::parse(R"([{"frame": 0, "touchDown": {"id": 0.5, "x": 1, "y": 2}}])"),
         "touchDown expects"},
        {json::parse(R"([{"frame": 0, "touchUp": {"id": 100}}])"), "touchUp expects"},
        {json::parse(R"([{"frame": 0, "touchMove": {"id": 0, "x": 1e39, "y": 2}}])"),
         "touchMove expects"},
        {json::parse(R"([{"frame": 0, "mouseDown": {"button": 7, "x": 1, "y": 2}}])"),
         "mouseDown expects"},
        {json::parse(
             R"([{"frame": 0, "mouseUp": {"button": 18446744073709551615, "x": 1, "y": 2}}])"),
         "mouseUp expects"},
        {json::parse(R"([{"frame": 0, "wheel": -1e39}])"), "wheel expects a finite number"},
        {json::parse(R"([{"frame": 0, "tapWorld": [0, 1e39, 0]}])"),
         "tapWorld expects [x, y, z] (finite numbers)"},
        {json::parse(R"([{"frame": 0, "gamepadAxis": {"axis": "leftx", "value": 2}}])"),
         "gamepadAxis expects"},
    };
    for (const auto& [events, message] : cases) {
        EXPECT_NE(ParseError(events).find(message), std::string::npos)
            << events.dump() << " gave \"" << ParseError(events) << "\"";
    }
}

TEST(ScriptParseTest, RunSettingsBesideTheEventsAreReadOrRefused) {
    const Script script = Script::Parse(json::parse(
        R"({"dt": 0.02, "seed": 7, "frames": 90, "size": [640, 360], "touchScreen": true,
            "events": []})"));
    EXPECT_FLOAT_EQ(*script.settings().dt, 0.02f);
    EXPECT_EQ(script.settings().seed, 7u);
    EXPECT_EQ(script.settings().frames, 90);
    EXPECT_EQ(script.settings().size, std::pair(640, 360));
    EXPECT_EQ(script.settings().touchScreen, true);
    // A setting that is left out stays empty and does not turn into zero, so a caller can tell the
    // two apart.
    EXPECT_FALSE(Parse(json::array()).settings().dt) << "a plain script fixes nothing";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("dt": 0)", "\"dt\" expects"},
        {R"("seed": -1)", "\"seed\" expects"},
        {R"("frames": 1.5)", "\"frames\" expects"},
        {R"("size": [640])", "\"size\" expects"},
        {R"("touchScreen": 1)", "\"touchScreen\" expects"},
    };
    for (const auto& [setting, message] : cases) {
        try {
            // The row's text is pasted into an object: "dt": 0 becomes {"dt": 0, "events": []}.
            // The events are valid, so only the setting can be refused.
            Script::Parse(json::parse("{" + setting + R"(, "events": []})"));
            ADD_FAILURE() << setting;
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(ScriptParseTest, AppActionsAreCheckedAndApplied) {
    int applied = 0;
    ScriptExtensions extensions;
    // An action is a pair of functions. The first checks the value while the script is parsed and
    // returns an empty text to accept it or the complaint to refuse it; the second runs when the
    // event is applied.
    extensions.actions["ping"] = {[](const json& v) { return v.is_string() ? "" : "expects text"; },
                                  [&](engine::World&, const ScriptEvent&) {
                                      ++applied;
                                  }};
    // The extensions are passed by value, so the same set serves both parses. A refused script
    // never reaches the action, which is why the count below is 1.
    EXPECT_THROW(Parse(json::parse(R"([{"frame": 0, "ping": 3}])"), extensions), ScriptError);
    Script script = Parse(json::parse(R"([{"frame": 0, "ping": "x"}])"), extensions);
    engine::World world;
    script.ApplyBefore(world, 0);
    EXPECT_EQ(applied, 1);
}

TEST_F(ScriptTest, HeldKeysStayDownUntilReleased) {
    // The list is out of order on purpose of the check: the event of frame 1 stands after that of
    // frame 3, so frame numbers and not list positions must decide when each applies.
    Script script = Parse(json::parse(R"([{"frame": 0, "keyDown": "w"}, {"frame": 3, "keyUp": "w"},
                                          {"frame": 1, "key": "space"}])"));
    // Runs frames 0 to 2, so the keyUp of frame 3 is still to come. "key" needs no release of its
    // own: Space, pressed in frame 1, is up again after frame 2.
    Play(script, 3);
    EXPECT_TRUE(world_.input().GetKey(engine::KeyCode::W));
    EXPECT_FALSE(world_.input().GetKey(engine::KeyCode::Space));
    // Applied by hand, because Play would start again at frame 0 and press W anew.
    script.ApplyBefore(world_, 3);
    world_.Frame(1.0f / 60.0f);
    EXPECT_FALSE(world_.input().GetKey(engine::KeyCode::W));
}

TEST_F(ScriptTest, GamepadAndTouchesReachTheInput) {
    // All four events fall in frame 0, so a single played frame has to carry them all. The gamepad
    // events name no pad, and the checks below find them on pad 0.
    Script script = Parse(json::parse(R"([{"frame": 0, "gamepadConnect": true},
        {"frame": 0, "gamepadAxis": {"axis": "leftx", "value": 0.8}},
        {"frame": 0, "gamepadButton": {"button": "a", "down": true}},
        {"frame": 0, "touchDown": {"id": 1, "x": 10, "y": 20}}])"));
    Play(script, 1);
    const engine::InputState& input = world_.input();
    EXPECT_TRUE(input.IsGamepadConnected(0));
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(0, engine::GamepadAxis::LeftX), 0.8f);
    // The script's "a" is the engine's South button.
    EXPECT_TRUE(input.GetGamepadButton(0, engine::GamepadButton::South));
    EXPECT_TRUE(input.touchSupported) << "a scripted finger is a touch screen";
}

TEST_F(ScriptTest, CallsReflectedMethodsAndWritesMembers) {
    // "object" is a path from the scene's root, and the member or method is written as type, dot,
    // name. "set" goes with "value", "method" with a list of "args".
    Script script = Parse(json::parse(R"([
        {"frame": 0, "call": {"object": "Rig/Eye", "set": "Camera.fieldOfView", "value": 35}},
        {"frame": 0, "call": {"object": "Rig/Eye", "method": "Camera.SetEnabled", "args": [false]}}])"));
    Play(script, 1);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 35.0f);
    EXPECT_FALSE(camera_->enabled());
}

TEST_F(ScriptTest, ABadCallNamesTheEventAndWhatIsMissing) {
    // The rows fail one step further along each time: the object, its component, the member, a
    // method with that number of arguments, and last the conversion of the value.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"object": "Nowhere", "set": "Camera.fieldOfView", "value": 1})",
         "no object at \"Nowhere\""},
        {R"({"object": "Rig", "set": "Camera.fieldOfView", "value": 1})", "\"Rig\" has no Camera"},
        {R"({"object": "Rig/Eye", "set": "Camera.zoom", "value": 1})", "Camera has no member zoom"},
        {R"({"object": "Rig/Eye", "method": "Camera.Explode", "args": []})",
         "Camera has no method Explode taking 0 argument(s)"},
        {R"({"object": "Rig/Eye", "set": "Camera.fieldOfView", "value": "wide"})", "fieldOfView:"},
    };
    for (const auto& [call, message] : cases) {
        // These calls are well formed, so parsing accepts them and the fault shows only against a
        // world. Parsing stays outside the try, so an error thrown there cannot pass for the
        // expected one.
        Script script = Parse(json::array({{{"frame", 0}, {"call", json::parse(call)}}}));
        try {
            script.ApplyBefore(world_, 0);
            ADD_FAILURE() << call << " ran";
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find("event 0 (frame 0, call): " + message),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST_F(ScriptTest, AFailureWhileApplyingNamesTheEvent) {
    // The camera's own position has no screen point.
    Script script =
        Parse(json::parse(R"([{"frame": 0, "touchDown": {"id": 0, "world": [0, 0, 0]}}])"));
    try {
        script.ApplyBefore(world_, 0);
        ADD_FAILURE() << "applied";
    } catch (const ScriptError& error) {
        // The whole text is compared: the event's index, its frame and its action, then the
        // reason.
        EXPECT_EQ(std::string(error.what()),
                  "event 0 (frame 0, touchDown): the world point has no finite screen point");
    }
    Script dump = Parse(json::parse(R"([{"frame": 0, "dump": "/dev/full"}])"));
    // The writer only throws, so no file is touched. It throws a plain runtime_error, and the
    // check below wants a ScriptError, so ApplyBefore has to convert what a writer throws.
    dump.SetDumpWriter([](engine::World&, const std::string&) {
        throw std::runtime_error("cannot write \"/dev/full\"");
    });
    EXPECT_THROW(dump.ApplyBefore(world_, 0), ScriptError);
}

} // namespace
} // namespace runner
