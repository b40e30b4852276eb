#pragma once
// Injected input events, queued until the next InputState::BeginFrame. Each event names its
// source (a finger, key, mouse button or gamepad) so that once one event of a source waits for
// the next frame, the later events of that source wait too and keep their order.

#include "engine/core/math/Vector2.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

#include <optional>
#include <variant>

namespace engine {

struct InputEventSource {
    enum class Kind { Finger, Key, MouseButton, Gamepad };
    Kind kind;
    int id;
    friend bool operator==(const InputEventSource&, const InputEventSource&) = default;
};

namespace input_event {

struct TouchDown {
    int fingerId;
    Vector2 pixel;
    InputEventSource source() const { return {InputEventSource::Kind::Finger, fingerId}; }
};
struct TouchMove {
    int fingerId;
    Vector2 pixel;
    InputEventSource source() const { return {InputEventSource::Kind::Finger, fingerId}; }
};
struct TouchEnd {
    int fingerId;
    bool canceled;
    InputEventSource source() const { return {InputEventSource::Kind::Finger, fingerId}; }
};
struct MouseButton {
    int button;
    bool down;
    InputEventSource source() const { return {InputEventSource::Kind::MouseButton, button}; }
};
struct MousePosition {
    Vector2 pixel;
    std::optional<InputEventSource> source() const { return std::nullopt; }
};
struct MouseMotion {
    Vector2 deltaPixels;
    std::optional<InputEventSource> source() const { return std::nullopt; }
};
struct MouseWheel {
    Vector2 delta;
    std::optional<InputEventSource> source() const { return std::nullopt; }
};
struct Key {
    KeyCode key;
    bool down;
    InputEventSource source() const { return {InputEventSource::Kind::Key, static_cast<int>(key)}; }
};
struct GamepadConnected {
    int pad;
    bool connected;
    InputEventSource source() const { return {InputEventSource::Kind::Gamepad, pad}; }
};
struct GamepadButtonChange {
    int pad;
    GamepadButton button;
    bool down;
    InputEventSource source() const { return {InputEventSource::Kind::Gamepad, pad}; }
};
struct GamepadAxisChange {
    int pad;
    GamepadAxis axis;
    float value;
    InputEventSource source() const { return {InputEventSource::Kind::Gamepad, pad}; }
};

} // namespace input_event

using InputEvent =
    std::variant<input_event::TouchDown, input_event::TouchMove, input_event::TouchEnd,
                 input_event::MouseButton, input_event::MousePosition, input_event::MouseMotion,
                 input_event::MouseWheel, input_event::Key, input_event::GamepadConnected,
                 input_event::GamepadButtonChange, input_event::GamepadAxisChange>;

} // namespace engine
