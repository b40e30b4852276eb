#pragma once
// Records what the player does in a window as a script that replays it:
// before each frame it reads the input queued for that frame (touches, mouse,
// wheel, keys; from the window, and from a script played meanwhile) and
// writes it as events of that frame, in
// order, with the run's settings at the top ({"dt", "seed", "frames",
// "size", "touchScreen"}), so that playing the script headless runs the same
// frames on the same input. Gamepads and sideways wheel motion are left out
// (the log says so once).

#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/math/Vector2.h"
#include "engine/input/InputEvent.h"

namespace engine {
class World;
}

namespace runner {

class SessionRecorder {
public:
    SessionRecorder(std::filesystem::path file, float dt, std::uint32_t seed);

    // Before the frame runs, once all of its input is queued.
    void Capture(engine::World& world, int frame);
    // Throws std::runtime_error naming the file when it cannot be written.
    void Write(engine::World& world) const;

private:
    void Add(int frame, const char* action, nlohmann::json value);
    void Convert(const engine::InputEvent& event, const engine::InputEvent* next, int frame,
                 bool& consumedNext);
    void LeaveOut(const char* what);

    std::filesystem::path file_;
    float dt_;
    std::uint32_t seed_;
    nlohmann::json events_ = nlohmann::json::array();
    std::optional<std::pair<int, int>> size_; // the screen at the first frame
    bool touchScreen_ = false;
    engine::Vector2 pointer_; // the last mouse position recorded
    bool warned_ = false;
    std::uint64_t recorded_ = 0; // the input's injectedTotal at the last capture
};

} // namespace runner
