#pragma once
// Runs the sandbox binary headless: each test writes a script, runs the
// program on the sandbox scene and reads the state dump it leaves.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/apps/AppRunFixture.h"

namespace sandbox_app_testing {

using nlohmann::json;

constexpr float kDt = 1.0f / 30.0f;
constexpr float kSpawnY = 3.0f; // in the air above the ground, in front of the background

// Builds a script event by event; every tap takes two frames (down, up).
class Script {
public:
    Script& Tap(const std::string& widget) { return Add("tapWidget", widget, 2); }
    Script& TapWorld(float x, float y = kSpawnY) {
        return Add("tapWorld", json::array({x, y, 0.0f}), 2);
    }
    Script& Spawn(const std::string& card, float x) { return Tap(card).TapWorld(x); }
    // A finger put down on, or moved to, a world point in this frame (the script stays on it).
    Script& TouchDown(const json& at) { return Add("touchDown", {{"id", 0}, {"world", at}}, 0); }
    Script& TouchMove(const json& at) { return Add("touchMove", {{"id", 0}, {"world", at}}, 0); }
    // A finger put down on a world point, moved to another over `frames`, and lifted.
    Script& Drag(const json& from, const json& to, int frames) {
        TouchDown(from).Wait(1);
        for (int i = 1; i <= frames; ++i) {
            json at = json::array();
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const float a = from[axis].get<float>();
                const float b = to[axis].get<float>();
                at.push_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(frames));
            }
            TouchMove(at).Wait(1);
        }
        return Add("touchUp", {{"id", 0}}, 1);
    }
    // A finger dragged across the screen at height `y`, in pixels from the bottom-left.
    Script& Swipe(float fromX, float toX, float y, int frames) {
        Add("touchDown", {{"id", 0}, {"x", fromX}, {"y", y}}, 1);
        for (int i = 1; i <= frames; ++i) {
            const float x =
                fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(frames);
            Add("touchMove", {{"id", 0}, {"x", x}, {"y", y}}, 1);
        }
        return Add("touchUp", {{"id", 0}}, 1);
    }
    Script& Wait(int frames) {
        frame_ += frames;
        return *this;
    }
    Script& WaitUntil(int frame) {
        frame_ = frame;
        return *this;
    }
    Script& Dump(const std::string& file) { return Add("dump", file, 0); }
    Script& HostCallback(const std::string& method) { return Add("hostCallback", method, 1); }
    // A reflected method of a component on the first object of that name.
    Script& Call(const std::string& object, const std::string& method) {
        return Add("call", {{"object", object}, {"method", method}}, 1);
    }

    int frame() const { return frame_; }
    const json& events() const { return events_; }

private:
    Script& Add(const char* action, json value, int frames) {
        events_.push_back({{"frame", frame_}, {action, std::move(value)}});
        frame_ += frames;
        return *this;
    }

    json events_ = json::array();
    int frame_ = 1;
};

using app_testing::RunResult;

class SandboxAppTest : public app_testing::AppRunFixture {
protected:
    SandboxAppTest() : AppRunFixture(SANDBOX_BINARY) {}

    // A script whose first event dumps the state that Before() reads.
    Script StartScript() const {
        Script script;
        script.Dump(File("before.json").string());
        return script;
    }
    json Before() const { return Read(File("before.json")); }

    RunResult Run(const json& events, int frames, float dt = kDt,
                  const std::string& extraOptions = "") const {
        return AppRunFixture::Run(events, frames, dt, extraOptions);
    }

    // Runs a script that must succeed and returns its final dump.
    json RunOk(const Script& script, int extraFrames = 4, float dt = kDt,
               const std::string& extraOptions = "") const {
        RunResult result = Run(script.events(), script.frame() + extraFrames, dt, extraOptions);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.dump;
    }

    static json Card(const json& dump, const std::string& name) {
        for (const json& card : dump.at("cards")) {
            if (card.at("name") == name) {
                return card;
            }
        }
        ADD_FAILURE() << "no card " << name;
        return json();
    }

    static std::vector<double> CallTimes(const json& dump, const std::string& method) {
        std::vector<double> times;
        for (const json& call : dump.at("ads").at("hostCalls")) {
            if (call.at("method") == method) {
                times.push_back(call.at("time").get<double>());
            }
        }
        return times;
    }
};

} // namespace sandbox_app_testing
