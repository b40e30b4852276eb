/*
 * Checks that a session written by SessionRecorder and read back as a Script gives a second World
 * the same queued input in the same frames as the first. Queues notes the queue after each feed
 * and before World::Frame runs, once with Inject as the live source and once with the parsed
 * script. The live pass captures right after injecting, so the recorder meets the queue in the
 * state that is noted. Write has to follow the last capture and precede the parse, since the
 * replay is driven by that document alone.
 */
#include "apps/runner/SessionRecorder.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "apps/runner/Script.h"
#include "engine/input/InputState.h"
#include "engine/runtime/World.h"

namespace runner {
namespace {

using nlohmann::json;

// Input as the window backend injects it, frame by frame.
void Inject(engine::InputState& input, int frame) {
    switch (frame) {
    case 0:
        input.InjectMousePosition({100, 200});
        input.InjectMousePosition({110, 200});
        input.InjectMouseButton(0, true);
        input.InjectMousePosition({110, 200});
        input.InjectMouseButton(0, false); // waits for frame 1: same button
        break;
    case 1:
        input.InjectMouseWheel({0, -1.5f});
        input.InjectKey(engine::KeyCode::Space, true);
        input.InjectTouchDown(0, {5, 6});
        break;
    case 2:
        input.InjectTouchMove(0, {7, 8});
        input.InjectTouchUp(0);
        input.InjectKey(engine::KeyCode::Space, false);
        break;
    default:
        break;
    }
}

// The queue each frame starts with, written out for comparison.
std::vector<std::string> Queues(engine::World& world, const std::function<void(int)>& feed) {
    std::vector<std::string> seen;
    for (int frame = 0; frame < 4; ++frame) {
        feed(frame);
        std::string line;
        // index() gives the kind of an event and not its coordinates, so the lines compare kinds
        // and order. A frame with an empty queue still adds an empty line, which keeps entry n for
        // frame n.
        for (const engine::InputEvent& event : world.input().queued()) {
            line += std::to_string(event.index()) + " ";
        }
        seen.push_back(line);
        world.Frame(1.0f / 60.0f);
    }
    return seen;
}

TEST(SessionRecorderTest, TheRecordedScriptQueuesTheSameInputFrameByFrame) {
    const auto file = std::filesystem::temp_directory_path() / "session-recorder-test.json";
    engine::World recorded;
    SessionRecorder recorder(file, 1.0f / 60.0f, 42);
    const std::vector<std::string> live = Queues(recorded, [&](int frame) {
        Inject(recorded.input(), frame);
        recorder.Capture(recorded, frame);
    });
    recorder.Write(recorded);

    std::ifstream stream(file);
    const json document = json::parse(stream);
    std::filesystem::remove(file);
    EXPECT_EQ(document.at("seed"), 42);
    EXPECT_EQ(document.at("frames"), 4);
    // Both moves of frame 0 come before the press, so it has to carry x 110 from the later one,
    // not 100.
    EXPECT_EQ(document.at("events")[1],
              json::parse(R"({"frame": 0, "mouseDown": {"button": 0, "x": 110.0, "y": 200.0}})"))
        << document.at("events").dump();
    Script script = Script::Parse(document);
    engine::World replayed;
    const std::vector<std::string> replay =
        Queues(replayed, [&](int frame) { script.ApplyBefore(replayed, frame); });
    EXPECT_EQ(replay, live) << "a held-back release is recorded once";
    EXPECT_TRUE(replayed.input().touchSupported) << "the replay's touches count as a touch screen";
}

} // namespace
} // namespace runner
